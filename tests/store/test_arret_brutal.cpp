// Un processus qui enregistre en rafale est tué (SIGKILL) à un instant quelconque :
// tout enregistrement acquitté doit survivre, rien ne doit être à moitié écrit,
// et la chaîne du journal doit rester intacte.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <set>
#include <thread>

#include "outils.h"
#include "outils/essais.h"

namespace natavia::tests {
namespace {

using json = nlohmann::json;
using natavia::essais::kTableCpn;

// Processus enfant : enregistre sans fin et acquitte chaque numéro dans le tube.
[[noreturn]] void enregistrerEnRafale(const std::filesystem::path& dossier, int premier, int ecriture) {
  auto ouvert = magasin::Magasin::ouvrir(dossier);
  if (!ouvert) _exit(2);
  for (int i = premier;; ++i) {
    const json fiche = {{"id", "fiche-" + std::to_string(i)}, {"patiente_nom", std::string(300, 'n')}, {"rang", i}};
    if (!(*ouvert)->enregistrerFiche(kTableCpn, fiche, "proprietaire")) _exit(3);
    if (write(ecriture, &i, sizeof i) != sizeof i) _exit(4);
  }
}

TEST(ArretBrutal, ToutEnregistrementAcquitteSurvitAUnSigkill) {
  DossierTemporaire dossier;
  std::set<int> acquittes;
  int suivant = 0;
  for (int tour = 0; tour < 3; ++tour) {
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      close(tube[0]);
      enregistrerEnRafale(dossier.chemin(), suivant, tube[1]);
    }
    close(tube[1]);
    int numero = 0;
    const std::size_t avant = acquittes.size();
    while (acquittes.size() < avant + 40 && read(tube[0], &numero, sizeof numero) == sizeof numero) {
      acquittes.insert(numero);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(7 * tour + 3));
    ASSERT_EQ(kill(enfant, SIGKILL), 0);
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFSIGNALED(etat)) << "l'enfant s'est arrêté seul, code " << WEXITSTATUS(etat);
    while (read(tube[0], &numero, sizeof numero) == sizeof numero) acquittes.insert(numero);
    close(tube[0]);

    auto ouvert = magasin::Magasin::ouvrir(dossier.chemin());
    ASSERT_TRUE(ouvert) << ouvert.erreur();
    auto& m = **ouvert;
    const auto fiches = m.lireTable(kTableCpn);
    ASSERT_TRUE(fiches);
    std::set<int> stockes;
    for (const auto& fiche : *fiches) {
      const int rang = fiche["rang"];
      EXPECT_EQ(fiche["id"], "fiche-" + std::to_string(rang));
      EXPECT_EQ(fiche["patiente_nom"], std::string(300, 'n'));
      EXPECT_EQ(fiche["version_enregistrement"], 1);
      stockes.insert(rang);
    }
    for (int n : acquittes) EXPECT_TRUE(stockes.count(n)) << "enregistrement acquitté perdu : " << n;
    // Au plus un enregistrement validé dont l'acquittement n'a pas eu le temps de partir.
    EXPECT_LE(stockes.size(), acquittes.size() + 1);
    const auto verification = m.verifierChaineJournal();
    ASSERT_TRUE(verification);
    EXPECT_TRUE(verification->intact);
    EXPECT_EQ(verification->total, stockes.size());  // une entrée CREATION par fiche, ni plus ni moins
    suivant = stockes.empty() ? 0 : *stockes.rbegin() + 1;
    acquittes = stockes;
  }
}

}  // namespace
}  // namespace natavia::tests
