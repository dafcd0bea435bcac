// Démarrage de l'interface : texte de chargement tant que le noyau n'est pas prêt,
// puis un premier écran qui montre une valeur du noyau et la réponse de l'hôte.
import { h } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import htm from 'htm';
import { appel, chargerNoyau } from '../services/noyau.js';
import { etatServeurWifi, hoteDisponible } from '../services/hote.js';

const html = htm.bind(h);

export function Demarrage() {
  const [etat, setEtat] = useState({ phase: 'chargement' });

  useEffect(() => {
    (async () => {
      try {
        await chargerNoyau(new URL('./core.js', import.meta.url).href);
        const produit = appel('constantes_produit');
        document.title = produit.titrePage;
        const wifi = await etatServeurWifi();
        setEtat({ phase: 'pret', produit, wifi });
      } catch (e) {
        setEtat({ phase: 'erreur', message: e.message ?? String(e) });
      }
    })();
  }, []);

  if (etat.phase === 'chargement') return html`<p class="chargement">Chargement de ORVANE Natavia...</p>`;
  if (etat.phase === 'erreur') return html`<p class="erreur" role="alert">${etat.message}</p>`;
  const { produit, wifi } = etat;
  return html`
    <main class="premier-ecran">
      <img src="./medias/logos/logo-natavia-hdr.svg" alt="" width="96" height="96" />
      <h1 data-test="produit">${produit.nom} ${produit.version}</h1>
      <p>${produit.finalite}</p>
      <p data-test="hote">${hoteDisponible() ? 'Hôte natif connecté' : 'Sans hôte natif'} — Wi-Fi :
        <span data-test="wifi">${wifi.actif ? 'actif' : 'inactif'}, port ${wifi.port}</span></p>
    </main>`;
}
