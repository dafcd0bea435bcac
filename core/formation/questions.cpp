/*
 * Generates the evaluation of a module by inserting its name, central object, reference field and
 * first document into fixed sentences. The list is rebuilt on each call and depends only on the
 * definition, so the screen, the printed papers and the correction agree as long as they use the
 * same module. The answers are matched by position, which makes the order of questions and options
 * part of the contract.
 */
#include "core/formation/questions.h"

namespace natavia::formation {

std::string champDeReference(const modules::DefinitionModule& m) {
  // The order of the definition decides: moving another mandatory field to the front changes the
  // expected answer of q2.
  for (const auto& c : m.champs)
    if (c.obligatoire) return c.libelle;
  // front() needs a non-empty list, hence the test before it.
  return m.champs.empty() ? std::string("Référence") : m.champs.front().libelle;
}

std::string premierDocument(const modules::DefinitionModule& m, const std::string& defaut) {
  return m.documents.empty() ? defaut : m.documents.front().nom;
}

// The number of entries must stay equal to kNombreQuestions: with four questions,
// corrigerEvaluation could never count five answers and each attempt would remain incomplete.
std::vector<Question> questionsModule(const modules::DefinitionModule& m) {
  const std::string nom = "« " + m.nom + " »";
  const std::string objet = m.objetCentral;
  const std::string champ = champDeReference(m);
  const std::string document = premierDocument(m, "Document " + m.nom + " A4");
  // The members follow the order of Question: id, wording, three options, index of the right
  // option, explanation. The index counts from 0, so q2 has its field in second place and
  // bonneIndex 1. Moving an option means changing the index with it.
  return {
      {"q1",
       "Quel objet métier principal gère le module " + nom + " ?",
       {objet, "Un compte cloud distant", "Un réglage d'imprimante système"},
       0,
       "Le module " + nom + " est dédié à la gestion complète de « " + objet + " » sur votre appareil."},
      {"q2",
       "Lequel de ces champs appartient au formulaire du module " + nom + " ?",
       {"Clé API distante", champ, "Mot de passe serveur"},
       1,
       "Le champ « " + champ + " » fait partie des informations métier saisies dans ce module."},
      {"q3",
       "Quel document officiel ce module permet-il d'éditer ?",
       {"Aucun document", document, "Une page web externe"},
       1,
       "Chaque fiche ou liste permet d'éditer, d'imprimer et d'enregistrer en PDF A4 « " + document + " »."},
      {"q4",
       "Où sont enregistrées vos données saisies en mode formation ?",
       {"Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
        "Elles remplacent définitivement les données réelles de l'entreprise", "Sur un serveur externe sur Internet"},
       0,
       "Le mode formation isole strictement vos essais afin de ne jamais mélanger l'entraînement et vos vraies "
       "opérations."},
      {"q5",
       "Comment utiliser l'application sur le terrain en cas de coupure de courant ou de saisie papier ?",
       {"Attendre une connexion Internet obligatoire",
        "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
        "Supprimer la base locale avant chaque saisie"},
       1,
       "La Fiche vierge papier permet de noter les opérations sur le terrain puis de les reporter proprement sans "
       "doublon."},
  };
}

// Gives out bonneIndex and explication as well, which the quiz card built by quizModule leaves
// out.
nlohmann::json questionsEnJson(const std::vector<Question>& questions) {
  nlohmann::json liste = nlohmann::json::array();
  for (const auto& q : questions)
    liste.push_back({{"id", q.id},
                     {"enonce", q.enonce},
                     {"options", q.options},
                     {"bonneIndex", q.bonneIndex},
                     {"explication", q.explication}});
  return liste;
}

}  // namespace natavia::formation
