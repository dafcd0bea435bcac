// Dérivation des PIN et mots de passe dans la page d'un appareil secondaire, la même que
// sur l'appareil principal : PBKDF2-HMAC-SHA-256, 600 000 itérations, 32 octets, le secret
// en UTF-8, le sel décodé de son hexadécimal. crypto.subtle n'existe que dans un contexte
// sûr : une page servie en HTTP simple sur le Wi-Fi passe par @noble/hashes.
import { pbkdf2Async } from '@noble/hashes/pbkdf2';
import { sha256 } from '@noble/hashes/sha2';

const ITERATIONS = 600000;
const OCTETS = 32;

const versHex = (octets) => Array.from(octets, (o) => o.toString(16).padStart(2, '0')).join('');

function depuisHex(hex) {
  const octets = new Uint8Array(hex.length / 2);
  for (let i = 0; i < octets.length; i += 1) octets[i] = parseInt(hex.slice(2 * i, 2 * i + 2), 16);
  return octets;
}

export function octetsAleatoiresHex(nombre) {
  return versHex(crypto.getRandomValues(new Uint8Array(nombre)));
}

export const genererSelHex = () => octetsAleatoiresHex(16);

// UUID version 4 (crypto.randomUUID manque hors contexte sûr).
export function nouvelUuid() {
  const o = crypto.getRandomValues(new Uint8Array(16));
  o[6] = (o[6] & 0x0f) | 0x40;
  o[8] = (o[8] & 0x3f) | 0x80;
  const h = versHex(o);
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}

export async function deriverEmpreinte(secret, selHex) {
  const secretOctets = new TextEncoder().encode(secret);
  const sel = depuisHex(selHex);
  if (globalThis.crypto?.subtle) {
    const cle = await crypto.subtle.importKey('raw', secretOctets, 'PBKDF2', false, ['deriveBits']);
    const bits = await crypto.subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations: ITERATIONS },
      cle, OCTETS * 8);
    return versHex(new Uint8Array(bits));
  }
  return versHex(await pbkdf2Async(sha256, secretOctets, sel, { c: ITERATIONS, dkLen: OCTETS }));
}
