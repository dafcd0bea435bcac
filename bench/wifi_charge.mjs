// Charge d'une mesure : `clients` connexions simultanées en boucle locale, chacune
// enchaînant ses requêtes GET (une requête par connexion), jusqu'à `total` requêtes.
// Chaque client part de sa propre adresse 127.0.x.y, comme autant d'appareils : le
// serveur Wi-Fi plafonne les connexions d'une même adresse.
// Usage : node bench/wifi_charge.mjs <port> <chemin> <clients> <total> [en-têtes JSON]
// Affiche {requetesParSeconde, erreurs, octets}.
import http from 'node:http';

const [port, chemin, clients, total, entetesJson] = process.argv.slice(2);
const entetes = entetesJson ? JSON.parse(entetesJson) : {};
let lancees = 0;
let erreurs = 0;
let octets = 0;

function requete(localAddress) {
  return new Promise((fin) => {
    const options = { host: '127.0.0.1', port: Number(port), path: chemin, headers: entetes, agent: false, localAddress };
    const r = http.get(options, (rep) => {
      if (rep.statusCode !== 200 && rep.statusCode !== 304) erreurs += 1;
      rep.on('data', (d) => { octets += d.length; });
      rep.on('end', fin);
      rep.on('error', () => { erreurs += 1; fin(); });
    });
    r.on('error', () => { erreurs += 1; fin(); });
  });
}

async function client(_, indice) {
  const adresse = `127.0.${1 + Math.floor(indice / 250)}.${1 + (indice % 250)}`;
  while (lancees < Number(total)) {
    lancees += 1;
    await requete(adresse);
  }
}

const debut = process.hrtime.bigint();
await Promise.all(Array.from({ length: Number(clients) }, client));
const secondes = Number(process.hrtime.bigint() - debut) / 1e9;
console.log(JSON.stringify({ requetesParSeconde: Number(total) / secondes, erreurs, octets }));
