#include "core/api/appel.h"

#include "core/api/operations.h"

namespace natavia::noyau {

namespace {

json echec(const std::string& message) { return json{{"ok", false}, {"erreur", message}}; }

}  // namespace

json appel(const std::string& operation, const json& arguments) {
  for (const auto& entree : tableOperations()) {
    if (operation != entree.nom) continue;
    try {
      return json{{"ok", true}, {"resultat", entree.fonction(arguments)}};
    } catch (const RefusOperation& refus) {
      return echec(refus.message);
    } catch (const json::exception& e) {
      return echec("Argument invalide pour l'opération « " + operation + " » : " + e.what());
    } catch (const std::exception& e) {
      return echec("Erreur interne de l'opération « " + operation + " » : " + e.what());
    }
  }
  return echec("Opération inconnue du noyau : « " + operation + " ».");
}

std::string appelTexte(const std::string& operation, const std::string& argumentsJson) {
  json arguments = json::parse(argumentsJson.empty() ? std::string("null") : argumentsJson, nullptr, false);
  if (arguments.is_discarded())
    return echec("Arguments JSON illisibles pour l'opération « " + operation + " ».").dump();
  return appel(operation, arguments).dump();
}

std::vector<std::string> operationsConnues() {
  std::vector<std::string> noms;
  for (const auto& entree : tableOperations()) noms.emplace_back(entree.nom);
  return noms;
}

}  // namespace natavia::noyau
