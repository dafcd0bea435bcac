#include "core/api/appel.h"

#include "core/api/lecture_json.h"
#include "core/api/operations.h"

namespace natavia::noyau {

json appel(const std::string& operation, const json& arguments) {
  for (const auto& entree : tableOperations()) {
    if (operation != entree.nom) continue;
    try {
      return json{{"ok", true}, {"resultat", entree.fonction(arguments)}};
    } catch (const Echec& echec) {
      return enveloppeEchec(echec);
    } catch (const json::exception& e) {
      // Le texte de la bibliothèque est en anglais : il reste dans la cause.
      return enveloppeEchec(
          {Genre::ArgumentInvalide, "Argument invalide pour l'opération « " + operation + " ».", e.what()});
    } catch (const std::exception& e) {
      // json::exception derives from std::exception, so its handler has to stay above this one;
      // otherwise a badly typed argument would be reported as interne.
      return enveloppeEchec({Genre::Interne, "Erreur interne de l'opération « " + operation + " ».", e.what()});
    } catch (...) {
      return enveloppeEchec({Genre::Interne, "Erreur interne de l'opération « " + operation + " »."});
    }
  }
  return enveloppeEchec({Genre::Introuvable, "Opération inconnue du noyau : « " + operation + " »."});
}

std::string appelTexte(const std::string& operation, std::string_view argumentsJson) {
  // Aucun échec ne sort d'ici autrement qu'en {"ok":false} : la page et la ligne de
  // commande lisent toujours une enveloppe.
  try {
    const auto arguments = lireJson(argumentsJson);
    // Empty text counts as a successful read of null, so the operation then runs with null
    // arguments and takes its defaults.
    if (!arguments.ok())
      return ecrireJson(enveloppeEchec(
          {Genre::ArgumentInvalide,
           "Arguments JSON illisibles pour l'opération « " + operation + " » : " + arguments.erreur, arguments.cause}));
    return ecrireJson(appel(operation, arguments.valeur));
  } catch (...) {
    // A fixed literal, because ecrireJson or enveloppeEchec may be what just threw.
    return R"({"ok":false,"erreur":"Erreur interne du noyau.","genre":"interne"})";
  }
}

}  // namespace natavia::noyau
