// Les commandes de la fenêtre passent par une file : la boucle GTK qui les dépose
// n'attend pas leur fin (une dérivation de PIN dure près d'une seconde).
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "host/fenetre/file_commandes.h"

using natavia::hote::FileCommandes;

TEST(FileCommandes, ExecuteDansLOrdreSansBloquerCeluiQuiDepose) {
  std::promise<void> liberer;
  auto libere = liberer.get_future().share();
  std::vector<int> ordre;
  std::vector<std::thread::id> fils;
  std::promise<void> fini;
  {
    FileCommandes file;
    file.ajouter([&, libere] {
      libere.wait();  // une commande longue
      ordre.push_back(1);
      fils.push_back(std::this_thread::get_id());
    });
    // On dépose encore alors que la première n'est pas finie : rien n'attend ici.
    for (int i = 2; i <= 3; ++i)
      file.ajouter([&, i] {
        ordre.push_back(i);
        fils.push_back(std::this_thread::get_id());
      });
    file.ajouter([&] { fini.set_value(); });
    EXPECT_TRUE(ordre.empty());
    liberer.set_value();
    fini.get_future().wait();
  }
  EXPECT_EQ(ordre, (std::vector<int>{1, 2, 3}));
  for (const auto& id : fils) EXPECT_NE(id, std::this_thread::get_id());
}
