/*
 * Shows the embedded interface in a WebKitGTK view and carries the page's commands to the host.
 * The page's files are answered by servirSchema under the application's own scheme. A command
 * arrives in recevoirMessage on the GTK thread, runs on the FileCommandes thread, then returns
 * through an idle callback to rendreReponse, so WebKit and JavaScriptCore objects are used only on
 * the GTK thread. executerFenetre wires all this up before loading the page, then blocks until the
 * window is destroyed.
 */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

#include "core/api/lecture_json.h"
#include "core/produit/constantes.h"
#include "core/produit/politique.h"
#include "host/assets/catalogue.h"
#include "host/fenetre/fenetre.h"
#include "host/fenetre/file_commandes.h"
#include "host/pont/commandes.h"

namespace natavia::hote {

namespace {

constexpr const char* kSchema = "natavia";
// Also written literally in the signal name connected in executerFenetre; the two must stay equal
// or messages no longer reach recevoirMessage.
constexpr const char* kCanalPont = "natavia";

// Drops one reference at scope end, early returns included. Only for references the code owns, not
// for borrowed objects such as the security manager.
template <class T>
struct LibererGObject {
  void operator()(T* objet) const { g_object_unref(objet); }
};
template <class T>
using Possede = std::unique_ptr<T, LibererGObject<T>>;

void servirSchema(WebKitURISchemeRequest* demande, gpointer) {
  std::string chemin = webkit_uri_scheme_request_get_path(demande);
  if (!chemin.empty() && chemin.front() == '/') chemin.erase(0, 1);
  auto asset = resoudreAsset(chemin);
  if (!asset) {
    GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Fichier introuvable");
    webkit_uri_scheme_request_finish_error(demande, e);
    g_error_free(e);
    return;
  }
  // g_bytes_new copies the content and the stream takes its own reference, so octets can be
  // released right after.
  auto* octets = g_bytes_new(asset->contenu.data(), asset->contenu.size());
  Possede<GInputStream> flux(g_memory_input_stream_new_from_bytes(octets));
  g_bytes_unref(octets);
  Possede<WebKitURISchemeResponse> reponse(
      webkit_uri_scheme_response_new(flux.get(), static_cast<gint64>(asset->contenu.size())));
  webkit_uri_scheme_response_set_content_type(reponse.get(), asset->typeContenu.c_str());
  // Sans en-tête Content-Type explicite, fetch() ne voit aucun type (et refuse le wasm en flux).
  SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(entetes, "Content-Type", asset->typeContenu.c_str());
  soup_message_headers_append(entetes, "Content-Security-Policy", produit::politiqueSecurite(false).c_str());
  // The response takes ownership of entetes, which is why nothing releases it here.
  webkit_uri_scheme_response_set_http_headers(reponse.get(), entetes);
  webkit_uri_scheme_request_finish_with_response(demande, reponse.get());
}

struct PontFenetre {
  Contexte& contexte;
  FileCommandes file;
};

// Réponse prête, rendue à la page depuis le fil GTK.
struct ReponseEnAttente {
  // This pointer and js each carry one reference taken in recevoirMessage. The struct has no
  // destructor to release them: rendreReponse does it, so it must run exactly once per message.
  WebKitScriptMessageReply* reponse;
  JSCContext* js;
  std::string enveloppe;
};

// Takes ownership of donnees. Serves both as an idle callback, where G_SOURCE_REMOVE makes it run
// once, and as a direct call for refused messages.
gboolean rendreReponse(gpointer donnees) {
  std::unique_ptr<ReponseEnAttente> r(static_cast<ReponseEnAttente*>(donnees));
  Possede<JSCValue> valeur(jsc_value_new_string(r->js, r->enveloppe.c_str()));
  webkit_script_message_reply_return_value(r->reponse, valeur.get());
  webkit_script_message_reply_unref(r->reponse);
  g_object_unref(r->js);
  return G_SOURCE_REMOVE;
}

// Message de la page : texte JSON {"commande":…, "arguments":{…}} ; réponse : l'enveloppe JSON en texte.
// La commande s'exécute sur le fil de la file ; la réponse revient par la boucle GTK.
gboolean recevoirMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reponse,
                         gpointer donnees) {
  auto& pont = *static_cast<PontFenetre*>(donnees);
  // The extra references keep the reply and its script context alive after this handler returns,
  // until the command has finished.
  auto attente = std::make_unique<ReponseEnAttente>(ReponseEnAttente{
      webkit_script_message_reply_ref(reponse), JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))), {}});
  noyau::JsonLu demande;
  if (jsc_value_is_string(message)) {
    gchar* texte = jsc_value_to_string(message);
    demande = noyau::lireJson(texte);
    g_free(texte);
  }
  if (!demande.valeur.is_object() || !demande.valeur.contains("commande") || !demande.valeur["commande"].is_string()) {
    attente->enveloppe = noyau::ecrireJson(enveloppeEchec({Genre::ArgumentInvalide, "Message du pont illisible."}));
    // Already on the GTK thread, so the refusal is returned at once without passing through the
    // queue.
    rendreReponse(attente.release());
    return TRUE;
  }
  // std::function requires a copyable callable, hence the shared_ptr in place of the unique_ptr.
  // Missing "arguments" are replaced by an empty object.
  pont.file.ajouter([&contexte = pont.contexte, demande = std::move(demande.valeur),
                     attente = std::shared_ptr<ReponseEnAttente>(std::move(attente))]() mutable {
    attente->enveloppe = noyau::ecrireJson(enveloppe(executerCommande(contexte, demande["commande"].get<std::string>(),
                                                                      demande.value("arguments", json::object()))));
    // g_idle_add may be called from another thread and takes a raw pointer: the content moves to a
    // new heap object that rendreReponse will delete. The moved-from one frees no reference.
    g_idle_add(rendreReponse, std::make_unique<ReponseEnAttente>(std::move(*attente)).release());
  });
  return TRUE;
}

}  // namespace

Statut executerFenetre(Contexte& contexte) {
  // Unlike gtk_init, this returns on a missing display instead of ending the process, so the
  // caller can report the reason.
  if (!gtk_init_check(nullptr, nullptr)) return Echec{Genre::Interne, "aucun affichage graphique n'est disponible."};

  const auto base = (contexte.dossiers.donnees / "vue-web").string();
  const auto cache = (contexte.dossiers.donnees / "vue-web-cache").string();
  Possede<WebKitWebsiteDataManager> donnees(webkit_website_data_manager_new(
      "base-data-directory", base.c_str(), "base-cache-directory", cache.c_str(), nullptr));
  Possede<WebKitWebContext> contexteWeb(webkit_web_context_new_with_website_data_manager(donnees.get()));
  webkit_web_context_register_uri_scheme(contexteWeb.get(), kSchema, servirSchema, nullptr, nullptr);
  auto* securite = webkit_web_context_get_security_manager(contexteWeb.get());
  webkit_security_manager_register_uri_scheme_as_secure(securite, kSchema);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(securite, kSchema);

  // Passed to the signal as a bare pointer: it must outlive the main loop, which it does as a
  // local of this function.
  PontFenetre pont{contexte, {}};
  Possede<WebKitUserContentManager> contenus(webkit_user_content_manager_new());
  // Connected before the channel is registered, so that no message can arrive without a handler.
  g_signal_connect(contenus.get(), "script-message-with-reply-received::natavia", G_CALLBACK(recevoirMessage), &pont);
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(contenus.get(), kCanalPont, nullptr))
    return Echec{Genre::Interne, "canal du pont indisponible."};

  // Both properties can only be set at construction, hence g_object_new.
  GtkWidget* vue = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexteWeb.get(),
                                           "user-content-manager", contenus.get(), nullptr));
  GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(fenetre), produit::kNomAffiche);
  gtk_window_set_default_size(GTK_WINDOW(fenetre), 1200, 800);
  GdkGeometry limites{};
  limites.min_width = 360;
  limites.min_height = 560;
  gtk_window_set_geometry_hints(GTK_WINDOW(fenetre), nullptr, &limites, GDK_HINT_MIN_SIZE);
  gtk_container_add(GTK_CONTAINER(fenetre), vue);
  g_signal_connect(fenetre, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(vue), "natavia://app/index.html");
  gtk_widget_show_all(fenetre);
  gtk_main();
  return {};
}

}  // namespace natavia::hote
