// Fumée de la fenêtre native : natavia sous Xvfb doit afficher l'interface embarquée
// (on cherche le bleu de la marque dans l'image de l'écran virtuel).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { binaire, dossierCaptures, dossiersTemporaires } from './outils.mjs';

const LARGEUR = 1280;
const HAUTEUR = 860;
const xvfbPresent = spawnSync('which', ['Xvfb']).status === 0;

// Image XWD (format de -fbdir) : en-tête big-endian puis pixels 32 bits.
function lireXwd(fichier) {
  const d = fs.readFileSync(fichier);
  const entete = d.readUInt32BE(0);
  const largeur = d.readUInt32BE(16);
  const hauteur = d.readUInt32BE(20);
  const octetsParLigne = d.readUInt32BE(48);
  const couleurs = d.readUInt32BE(76);
  const debut = entete + couleurs * 12;
  return { largeur, hauteur, pixel: (x, y) => {
    const o = debut + y * octetsParLigne + x * 4;
    return [d[o + 2], d[o + 1], d[o]];
  } };
}

function enPng(image) {
  const lignes = Buffer.alloc((image.largeur * 3 + 1) * image.hauteur);
  for (let y = 0; y < image.hauteur; y += 1) {
    const base = y * (image.largeur * 3 + 1);
    for (let x = 0; x < image.largeur; x += 1) {
      const [r, g, b] = image.pixel(x, y);
      lignes[base + 1 + x * 3] = r; lignes[base + 2 + x * 3] = g; lignes[base + 3 + x * 3] = b;
    }
  }
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (b) => { let c = 0xffffffff; for (const o of b) c = crcTable[(c ^ o) & 0xff] ^ (c >>> 8); return (c ^ 0xffffffff) >>> 0; };
  const bloc = (type, donnees) => {
    const t = Buffer.concat([Buffer.from(type), donnees]);
    const l = Buffer.alloc(4); l.writeUInt32BE(donnees.length);
    const c = Buffer.alloc(4); c.writeUInt32BE(crc(t));
    return Buffer.concat([l, t, c]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(image.largeur, 0); ihdr.writeUInt32BE(image.hauteur, 4);
  ihdr[8] = 8; ihdr[9] = 2;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), bloc('IHDR', ihdr),
    bloc('IDAT', zlib.deflateSync(lignes)), bloc('IEND', Buffer.alloc(0))]);
}

function bleuMarquePresent(image) {
  for (let y = 0; y < image.hauteur; y += 4) {
    for (let x = 0; x < image.largeur; x += 4) {
      const [r, g, b] = image.pixel(x, y);
      if (Math.abs(r - 0x1d) < 6 && Math.abs(g - 0x3f) < 6 && Math.abs(b - 0x91) < 6) return true;
    }
  }
  return false;
}

const attendre = (ms) => new Promise((r) => setTimeout(r, ms));

test('la fenêtre native affiche l\'interface sous Xvfb', { skip: !xvfbPresent && 'Xvfb absent', timeout: 60000 }, async () => {
  const dossiers = dossiersTemporaires();
  const tampon = path.join(dossiers.base, 'ecran');
  fs.mkdirSync(tampon);
  const ecran = `:${90 + (process.pid % 100)}`;
  const xvfb = spawn('Xvfb', [ecran, '-screen', '0', `${LARGEUR}x${HAUTEUR}x24`, '-fbdir', tampon, '-nolisten', 'tcp'], { stdio: 'ignore' });
  let application;
  try {
    await attendre(800);
    application = spawn(binaire, ['--donnees', dossiers.donnees, '--documents', dossiers.documents], {
      env: { ...process.env, DISPLAY: ecran, WAYLAND_DISPLAY: '' }, stdio: 'ignore',
    });
    let image;
    for (let essai = 0; essai < 60; essai += 1) {
      await attendre(500);
      assert.equal(application.exitCode, null, 'natavia s\'est arrêté');
      image = lireXwd(path.join(tampon, 'Xvfb_screen0'));
      if (bleuMarquePresent(image)) break;
    }
    fs.mkdirSync(dossierCaptures, { recursive: true });
    fs.writeFileSync(path.join(dossierCaptures, 'fenetre-xvfb.png'), enPng(image));
    assert.ok(bleuMarquePresent(image), 'l\'interface ne s\'est pas affichée dans la fenêtre');
  } finally {
    application?.kill('SIGTERM');
    xvfb.kill('SIGTERM');
  }
});
