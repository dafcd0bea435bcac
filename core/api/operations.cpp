// Les opérations du noyau (appel(operation, json) -> json), réunies depuis la table de
// chaque domaine ; chaque table documente ses opérations (arguments, résultat, refus propres).
//
// Un refus rend {ok:false, erreur, genre} : argument_invalide (argument absent, mal typé, valeur
// hors liste), introuvable (opération, module ou champ inconnu), interne (défaut du noyau).
//
// Arguments (core/api/arguments.h) : absent ou null, la valeur par défaut ; d'un autre type,
// "Argument « <nom> » : texte|booléen|nombre|entier|instant en millisecondes|objet|liste attendu.".
//
// Refus communs à plusieurs domaines : "Identifiant de module attendu (moduleId)." ;
// "Module inconnu : « <id> »." ; "Orientation inconnue : « <o> »." ; "La fiche doit être un
// objet." ; "Les fiches doivent former une liste." ; "Instant « maintenant » invalide :
// {ms, annee, mois, jour} entiers attendus." ; "Décalage horaire hors limites (minutes).".
//
// Erreurs de l'appel lui-même : "Opération inconnue du noyau : « <nom> »." ; une exception d'une
// bibliothèque donne "Argument invalide pour l'opération « <nom> »." (texte d'origine dans la cause).
#include "core/api/operations.h"

#include "core/activite/operations_activite.h"
#include "core/aide/operations_aide.h"
#include "core/alignement/operations_alignement.h"
#include "core/audit/operations_audit.h"
#include "core/csv/operations_csv.h"
#include "core/documents/operations_documents.h"
#include "core/equipe/operations_equipe.h"
#include "core/format/operations_format.h"
#include "core/formation/operations_formation.h"
#include "core/formulaire/operations_formulaire.h"
#include "core/liste/operations_liste.h"
#include "core/mises_a_jour/operations_mises_a_jour.h"
#include "core/modules/operations_modules.h"
#include "core/navigation/operations_navigation.h"
#include "core/navigation/operations_session.h"
#include "core/parametres/operations_parametres.h"
#include "core/produit/operations_produit.h"
#include "core/sauvegarde/operations_sauvegarde.h"
#include "core/structure/operations_structure.h"
#include "core/synchronisation/operations_synchronisation.h"
#include "core/wifi/operations_wifi.h"

namespace natavia::noyau {

const TableOperations& tableOperations() {
  static const TableOperations table = [] {
    TableOperations toutes;
    for (const TableOperations* domaine : {&produit::operationsProduit(),
                                           &modules::operationsModules(),
                                           &formulaire::operationsFormulaire(),
                                           &liste::operationsListe(),
                                           &csv::operationsCsv(),
                                           &alignement::operationsAlignement(),
                                           &format::operationsFormat(),
                                           &audit::operationsAudit(),
                                           &sauvegarde::operationsSauvegarde(),
                                           &synchronisation::operationsSynchronisation(),
                                           &equipe::operationsEquipe(),
                                           &structure::operationsStructure(),
                                           &navigation::operationsNavigation(),
                                           &navigation::operationsSession(),
                                           &documents::operationsDocuments(),
                                           &activite::operationsActivite(),
                                           &parametres::operationsParametres(),
                                           &formation::operationsFormation(),
                                           &aide::operationsAide(),
                                           &maj::operationsMisesAJour(),
                                           &wifi::operationsWifi()})
      toutes.insert(toutes.end(), domaine->begin(), domaine->end());
    return toutes;
  }();
  return table;
}

}  // namespace natavia::noyau
