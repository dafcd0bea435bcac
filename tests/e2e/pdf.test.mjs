// PDF écrits par `natavia pdf` : vérifiés par qpdf et poppler comme le ferait un lecteur.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import assert from 'node:assert/strict';
import zlib from 'node:zlib';
import { binaire } from './outils.mjs';

const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'natavia-pdf-'));
test.after(() => fs.rmSync(dossier, { recursive: true, force: true }));

const noyau = (operation, args = {}) => {
  const r = JSON.parse(execFileSync(binaire, ['noyau', operation, JSON.stringify(args)], { encoding: 'utf8' }));
  assert.equal(r.ok, true, JSON.stringify(r));
  return r.resultat;
};
const outil = (nom, ...args) => execFileSync(nom, args, { encoding: 'utf8' });

function ecrirePdf(nom, options) {
  const json = path.join(dossier, `${nom}.json`);
  const pdf = path.join(dossier, `${nom}.pdf`);
  fs.writeFileSync(json, JSON.stringify(options));
  execFileSync(binaire, ['pdf', json, pdf]);
  assert.match(outil('qpdf', '--check', pdf), /No syntax or stream encoding errors/);
  return pdf;
}

function crc32(octets) {
  let c = ~0;
  for (const o of octets) {
    c ^= o;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

// Petit logo PNG RVBA (bleu, bord transparent).
function logoPng() {
  const l = 24, h = 12;
  const lignes = [];
  for (let y = 0; y < h; y++) {
    lignes.push(0);
    for (let x = 0; x < l; x++) lignes.push(0x1d, 0x3f, 0x91, x === 0 || y === 0 ? 0 : 255);
  }
  const morceau = (type, donnees) => {
    const entete = Buffer.alloc(8);
    entete.writeUInt32BE(donnees.length, 0);
    entete.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([Buffer.from(type, 'latin1'), donnees])), 0);
    return Buffer.concat([entete, donnees, crc]);
  };
  const ihdr = Buffer.from([0, 0, 0, l, 0, 0, 0, h, 8, 6, 0, 0, 0]);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    morceau('IHDR', ihdr),
    morceau('IDAT', zlib.deflateSync(Buffer.from(lignes))),
    morceau('IEND', Buffer.alloc(0)),
  ]);
}

function structure() {
  return {
    ...noyau('structure_par_defaut'),
    nomOrganisme: 'Maternité Espoir',
    signataireTitre: 'Dr',
    signataireNom: 'Mavoungou Alice',
    afficherLogo: true,
    logoDataUrl: `data:image/png;base64,${logoPng().toString('base64')}`,
  };
}

test('reçu de caisse de 45 000 FCFA : titre, somme en lettres, pied, polices et logo', () => {
  const lettres = noyau('montant_en_lettres', { valeur: 45000 });
  const pdf = ecrirePdf('recu', {
    titre: 'Opération caisse',
    sousTitre: 'Facturation séjours, Kits & Caisse — Document officiel Portrait (A4 vertical)',
    reference: 'QUI-NVA-01',
    dateDocument: '01/12/2026',
    structure: structure(),
    orientation: 'portrait',
    pairesFiche: [
      { libelle: 'N° quittance', valeur: 'QUI-NVA-01' },
      { libelle: 'Montant opération', valeur: noyau('formater_montant', { valeur: 45000 }), estMontant: true },
      { libelle: 'Détails du reçu', valeur: 'Forfait accouchement', pleineLargeur: true },
    ],
    entetes: [],
    lignes: [],
    mentionSommeEnLettres: lettres,
    signable: true,
  });
  const texte = outil('pdftotext', pdf, '-');
  assert.match(texte, /OPÉRATION CAISSE/);
  assert.ok(texte.includes(`Arrêté le présent document à la somme de : ${lettres}.`), texte);
  assert.match(lettres, /^Quarante-cinq mille/);
  assert.match(texte, /A4 Portrait · Page 1 sur 1/);
  assert.match(texte, /45 000 FCFA/);

  const polices = outil('pdffonts', pdf).split('\n').slice(2).filter(Boolean);
  assert.ok(polices.length >= 2);
  for (const ligne of polices) assert.match(ligne, /^[A-Z]{6}\+Roboto-\w+\s+CID TrueType\s+Identity-H\s+yes yes yes/, ligne);

  const images = outil('pdfimages', '-list', pdf);
  assert.match(images, /\n\s*1\s+0\s+image\s+24\s+12\s+rgb/);
  assert.match(images, /smask\s+24\s+12\s+gray/);
});

test('registre paysage de 40 lignes : pied « Page 2 sur N » et en-tête répété', () => {
  const entetes = ['N° quittance', 'Date', 'Sens', 'Prestation', 'Tiers', 'Montant', 'Règlement', 'Statut', 'Détails'];
  const lignes = Array.from({ length: 40 }, (_, i) =>
    [`QUI-${i}`, '30/11/2026', 'Entrée (Recette patiente)', 'Forfait accouchement', 'Nkounkou Estelle',
      '45 000 FCFA', 'Mobile Money', 'Encaissée', 'Séjour 48 h']);
  const pdf = ecrirePdf('registre', {
    titre: 'État — Caisse', dateDocument: '01/12/2026', structure: structure(), orientation: 'landscape',
    entetes, lignes, ligneTotaux: ['TOTAL (40)', '', '', '', '', '1 800 000 FCFA', '', '', ''], signable: true,
  });
  const pages = Number(outil('pdfinfo', pdf).match(/Pages:\s+(\d+)/)[1]);
  assert.ok(pages >= 2);
  const page2 = outil('pdftotext', '-f', '2', '-l', '2', pdf, '-');
  assert.ok(page2.includes(`A4 Paysage · Page 2 sur ${pages}`), page2);
  assert.match(page2, /N° quittance/);
  assert.match(outil('pdfinfo', pdf), /Page size:\s+841\.89 x 595\.28 pts/);
});

test('valeurs hostiles et registre vide : le PDF reste valide', () => {
  const hostile = '<script>&"\'()\\ 👶🏾 مرحبا ' + 'x'.repeat(2000);
  ecrirePdf('hostile', {
    titre: hostile, sousTitre: hostile, reference: hostile, dateDocument: '01/12/2026',
    structure: { ...structure(), mentionsDroite: hostile, logoDataUrl: 'data:image/png;base64,iVBORw0KGgo=' },
    pairesFiche: [{ libelle: hostile, valeur: hostile }],
    entetes: ['A', 'B'], lignes: [[hostile, hostile]], sections: [{ titre: hostile, encadre: 'simple', paragraphes: [hostile] }],
    signable: true,
  });
  const vide = ecrirePdf('vide', { titre: 'État — Caisse', dateDocument: '01/12/2026', orientation: 'landscape', entetes: ['N°', 'Montant'], lignes: [] });
  assert.match(outil('pdftotext', vide, '-'), /A4 Paysage · Page 1 sur 1/);
});
