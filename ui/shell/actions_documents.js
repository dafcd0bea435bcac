// Documents ouverts par la coquille elle-même (rapport de synthèse, rapport mensuel),
// montrés dans son visualiseur.
import { lireFiches } from '../modules/donnees.js';
import { chargerActivite } from '../activite/donnees.js';

export function ajouterActionsDocuments(actions, lire, maj) {
  actions.ouvrirSynthese = async () => {
    try {
      const tables = {};
      for (const definition of lire().modules) tables[definition.id] = await lireFiches(definition.table);
      maj({ documentCoquille: { tables, orientation: 'portrait' } });
    } catch (erreur) {
      actions.afficherMessage(erreur.message);
    }
  };

  // Rapport mensuel : les douze mois qui finissent au mois choisi, pour ses diagrammes.
  actions.ouvrirRapportMensuel = async (cleMois) => {
    try {
      const activite = await chargerActivite({ fin: cleMois, nombreMois: 12 }, lire().modules);
      maj({ documentCoquille: { activite, orientation: 'portrait' } });
    } catch (erreur) {
      actions.afficherMessage(erreur.message);
    }
  };

  actions.orienterDocumentCoquille = (orientation) => maj({ documentCoquille: { ...lire().documentCoquille, orientation } });

  actions.fermerDocumentCoquille = () => maj({ documentCoquille: null });
}
