// Mode formation : les fiches saisies sont des fiches d'exercice.
export function ajouterActionsFormation(actions, lire, maj) {
  actions.definirFormation = (actif) => maj({ formation: actif });

  // Entraînement sur un module : mode formation, puis l'écran du module.
  actions.demarrerEntrainement = (moduleId) => {
    maj({ formation: true });
    actions.ouvrirModule(moduleId);
  };
}
