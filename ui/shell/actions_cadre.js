// Action d'un bouton du cadre, telle que le noyau la décrit (cadre_navigation).
export function ajouterActionsCadre(actions, lire, maj) {
  actions.executer = (action) => {
    switch (action.type) {
      case 'ecran': actions.allerEcran(action.ecran, action.reinitialiser === true); break;
      case 'module': actions.ouvrirModule(action.moduleId); break;
      case 'theme': actions.basculerTheme(); break;
      case 'verrouiller': actions.verrouiller(); break;
      case 'retour': actions.retour(); break;
      case 'tiroir_modules': maj({ tiroirModules: !lire().tiroirModules, tiroirPlus: false }); break;
      case 'tiroir_plus': maj({ tiroirPlus: !lire().tiroirPlus, tiroirModules: false }); break;
      case 'fermer_tiroirs': maj({ tiroirModules: false, tiroirPlus: false }); break;
      case 'basculer_barre_laterale': maj({ barreLateraleRepliee: !lire().barreLateraleRepliee }); break;
      default: break;
    }
  };
}
