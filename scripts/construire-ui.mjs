// Construit ui/dist : la page, le script et la feuille de style groupés par esbuild,
// le noyau WebAssembly, les icônes et les logos. Les textes de la page viennent du noyau.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import * as esbuild from 'esbuild';
import { chargerNoyau, appel } from '../ui/services/noyau.js';

const racine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const ui = path.join(racine, 'ui');
const dist = path.join(ui, 'dist');
const noyauConstruit = path.join(racine, 'build-wasm', 'core', 'wasm');

function copier(source, cible) {
  fs.mkdirSync(path.dirname(cible), { recursive: true });
  fs.copyFileSync(source, cible);
}

// Fichier .ico contenant des images PNG (format accepté depuis Windows Vista).
function icoDepuisPng(fichiers) {
  const images = fichiers.map(([taille, f]) => [taille, fs.readFileSync(f)]);
  const entete = Buffer.alloc(6 + 16 * images.length);
  entete.writeUInt16LE(0, 0);
  entete.writeUInt16LE(1, 2);
  entete.writeUInt16LE(images.length, 4);
  let decalage = entete.length;
  images.forEach(([taille, octets], i) => {
    const e = 6 + 16 * i;
    entete.writeUInt8(taille >= 256 ? 0 : taille, e);
    entete.writeUInt8(taille >= 256 ? 0 : taille, e + 1);
    entete.writeUInt16LE(1, e + 4);
    entete.writeUInt16LE(32, e + 6);
    entete.writeUInt32LE(octets.length, e + 8);
    entete.writeUInt32LE(decalage, e + 12);
    decalage += octets.length;
  });
  return Buffer.concat([entete, ...images.map(([, o]) => o)]);
}

fs.rmSync(dist, { recursive: true, force: true });
fs.mkdirSync(path.join(dist, 'assets'), { recursive: true });

copier(path.join(noyauConstruit, 'core.js'), path.join(dist, 'assets', 'core.js'));
copier(path.join(noyauConstruit, 'core.wasm'), path.join(dist, 'assets', 'core.wasm'));

await chargerNoyau(pathToFileURL(path.join(noyauConstruit, 'core.js')).href, {
  wasmBinary: fs.readFileSync(path.join(noyauConstruit, 'core.wasm')),
});
const produit = appel('constantes_produit');
const echapper = (t) => t.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
const page = fs.readFileSync(path.join(ui, 'index.html'), 'utf8')
  .replace('@POLITIQUE@', echapper(appel('politique_securite', { pourPage: true })))
  .replace('@FINALITE@', echapper(produit.finalite))
  .replace('@TITRE@', echapper(produit.titrePage));
fs.writeFileSync(path.join(dist, 'index.html'), page);

await esbuild.build({
  entryPoints: { app: path.join(ui, 'main.js') },
  bundle: true,
  format: 'esm',
  minify: true,
  target: ['es2020'],
  outdir: path.join(dist, 'assets'),
  logLevel: 'warning',
});
await esbuild.build({
  entryPoints: { app: path.join(ui, 'styles', 'app.css') },
  bundle: true,
  minify: true,
  outdir: path.join(dist, 'assets'),
  logLevel: 'warning',
});

const { source, noms } = JSON.parse(fs.readFileSync(path.join(ui, 'icones.json'), 'utf8'));
for (const [nom, origine] of Object.entries(noms)) {
  copier(path.join(racine, 'node_modules', source, 'icons', `${origine}.svg`), path.join(dist, 'icones', `${nom}.svg`));
}

const medias = path.join(ui, 'medias');
const icone = (taille) => path.join(medias, 'icones-page', `icon-${taille}.png`);
copier(path.join(medias, 'logos', 'favicon.svg'), path.join(dist, 'favicon.svg'));
for (const taille of [16, 32, 48]) copier(icone(taille), path.join(dist, `favicon-${taille}x${taille}.png`));
copier(icone(180), path.join(dist, 'apple-touch-icon.png'));
for (const taille of [192, 256, 512]) copier(icone(taille), path.join(dist, `icon-${taille}.png`));
fs.writeFileSync(path.join(dist, 'favicon.ico'), icoDepuisPng([[16, icone(16)], [32, icone(32)], [48, icone(48)], [256, icone(256)]]));
for (const f of fs.readdirSync(path.join(medias, 'logos'))) {
  copier(path.join(medias, 'logos', f), path.join(dist, 'medias', 'logos', f));
}
