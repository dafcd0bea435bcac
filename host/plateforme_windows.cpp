// Couture Windows : dossiers connus du shell, ACL du dossier de données, ouverture par
// ShellExecuteW (jamais cmd : une adresse contenant « & » y lancerait des commandes),
// fenêtre d'application d'Edge, arrêt demandé par la console. Texte UTF-8 dans le code,
// UTF-16 sur l'API.
#include <windows.h>
// Après windows.h, qui définit les types qu'ils emploient.
#include <aclapi.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "core/produit/constantes.h"
#include "host/plateforme.h"

namespace natavia::hote {

namespace {

// Provides the host's system services on Windows: default folders, a private access list for a
// folder, opening targets, running programs with captured output, and stopping on a console event.
// Text arrives as UTF-8, is widened before each system call, and is narrowed again for results and
// error messages. Command lines are assembled from individually quoted arguments, because
// CreateProcessW takes a single string. A shared event links the console handler to attendreArret.
// Handles and system buffers are mostly held by small guards, so early returns release them.
std::wstring large(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring texte(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), texte.data(), n);
  return texte;
}

std::string etroit(std::wstring_view texte) {
  if (texte.empty()) return {};
  // The first call only measures and the second one fills. The length is passed explicitly, so no
  // terminating zero is counted or stored.
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

Echec echecSysteme(DWORD code) {
  wchar_t* brut = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&brut), 0, nullptr);
  std::wstring texte = n > 0 && brut ? std::wstring(brut, n) : L"erreur " + std::to_wstring(code);
  LocalFree(brut);
  while (!texte.empty() && (texte.back() == L'\n' || texte.back() == L'\r' || texte.back() == L' ')) texte.pop_back();
  return Echec{Genre::Interne, etroit(texte)};
}

std::optional<std::filesystem::path> dossierConnu(REFKNOWNFOLDERID id) {
  PWSTR brut = nullptr;
  const HRESULT resultat = SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &brut);
  // The guard takes the buffer before the result is tested, because it must be released even when
  // the call fails.
  std::unique_ptr<wchar_t, void (*)(void*)> garde(brut, CoTaskMemFree);
  if (FAILED(resultat) || !brut) return std::nullopt;
  return std::filesystem::path(brut);
}

std::optional<std::filesystem::path> variable(const wchar_t* nom) {
  const DWORD taille = GetEnvironmentVariableW(nom, nullptr, 0);
  // The size counts the terminating zero: 0 means unset and 1 means empty, and both give no value.
  // For C:\x the first call returns 5, and the second returns 4, the length without the zero,
  // which resize then applies.
  if (taille <= 1) return std::nullopt;
  std::wstring valeur(taille, L'\0');
  valeur.resize(GetEnvironmentVariableW(nom, valeur.data(), taille));
  return std::filesystem::path(valeur);
}

// Guillemets d'un argument selon les règles de CommandLineToArgvW : les barres obliques
// inverses ne s'échappent que devant un guillemet.
std::wstring citer(const std::wstring& argument) {
  std::wstring sortie = L"\"";
  std::size_t barres = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++barres;
      continue;
    }
    // Backslashes are held back until the next character decides their fate. For a\"b, one is
    // pending when the quote arrives, so 1 * 2 + 1 = 3 are written before it: two stand for the
    // backslash and one escapes the quote. In a\b the single one is written unchanged.
    sortie.append(c == L'"' ? barres * 2 + 1 : barres, L'\\');
    barres = 0;
    sortie.push_back(c);
  }
  sortie.append(barres * 2, L'\\');
  sortie.push_back(L'"');
  return sortie;
}

// msedge.exe d'après la clé App Paths (installation par utilisateur, puis par machine).
std::optional<std::wstring> cheminEdge() {
  const wchar_t* cle = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe";
  for (HKEY racine : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    DWORD taille = 0;
    // REG_SZ seul : une valeur REG_EXPAND_SZ est alors rendue développée.
    const DWORD types = RRF_RT_REG_SZ;
    if (RegGetValueW(racine, cle, nullptr, types, nullptr, nullptr, &taille) != ERROR_SUCCESS || taille == 0) continue;
    // The registry gives the size in bytes, while the string counts wide characters.
    std::wstring valeur(taille / sizeof(wchar_t), L'\0');
    if (RegGetValueW(racine, cle, nullptr, types, nullptr, valeur.data(), &taille) != ERROR_SUCCESS) continue;
    // The stored size includes the terminating zero, so the text is cut at the first one;
    // otherwise the closing quote would not be the last character tested below.
    valeur.resize(wcsnlen(valeur.c_str(), valeur.size()));
    if (valeur.size() >= 2 && valeur.front() == L'"' && valeur.back() == L'"')
      valeur = valeur.substr(1, valeur.size() - 2);
    // An entry whose file no longer exists is passed over, and the search goes on to the next
    // root.
    if (!valeur.empty() && GetFileAttributesW(valeur.c_str()) != INVALID_FILE_ATTRIBUTES) return valeur;
  }
  return std::nullopt;
}

HANDLE evenementArret() {
  // Manual reset, initially unset: once signalled it stays so, and a stop requested before
  // attendreArret is called is not lost.
  static const HANDLE evenement = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return evenement;
}

// The system calls this on a thread of its own. Returning TRUE marks the event as handled, so on
// Ctrl+C the default handler does not end the process before the host can close down.
BOOL WINAPI surControleConsole(DWORD) {
  SetEvent(evenementArret());
  return TRUE;
}

}  // namespace

void relierConsole() {
  const HANDLE sortie = GetStdHandle(STD_OUTPUT_HANDLE);
  // An output that is already usable, such as a file, a pipe or a console, is kept. Attaching to
  // the parent's console is tried only without one, so redirection still works.
  if (sortie != nullptr && sortie != INVALID_HANDLE_VALUE && GetFileType(sortie) != FILE_TYPE_UNKNOWN) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  SetConsoleOutputCP(CP_UTF8);
  if (std::freopen("CONOUT$", "w", stdout) != nullptr) (void)std::freopen("CONOUT$", "w", stderr);
}

std::vector<std::string> argumentsUtf8(int, char**) {
  int nombre = 0;
  // The parameters are ignored because argv is in the process's ANSI code page; the wide command
  // line keeps every character. The array and its strings form one block, freed by a single
  // LocalFree.
  std::unique_ptr<LPWSTR, HLOCAL (*)(HLOCAL)> arguments(CommandLineToArgvW(GetCommandLineW(), &nombre), LocalFree);
  std::vector<std::string> resultat;
  for (int i = 1; arguments && i < nombre; ++i) resultat.push_back(etroit(arguments.get()[i]));
  return resultat;
}

Dossiers dossiersParDefaut() {
  const auto temporaire = std::filesystem::temp_directory_path();
  const auto local = dossierConnu(FOLDERID_LocalAppData);
  const auto localEnv = variable(L"LOCALAPPDATA");
  Dossiers d;
  // The known folder comes first, then LOCALAPPDATA, then the temporary directory. The overrides
  // further down replace this whole path, subfolders included.
  d.donnees = local.value_or(localEnv.value_or(temporaire)) / L"ORVANE" / cheminDepuisUtf8(produit::kIdentifiantPaquet);
  if (auto documents = dossierConnu(FOLDERID_Documents)) {
    d.documents = *documents;
  } else if (auto profil = variable(L"USERPROFILE")) {
    d.documents = *profil / L"Documents";
  } else {
    d.documents = localEnv.value_or(temporaire);
  }
  if (auto v = variable(L"NATAVIA_DONNEES")) d.donnees = *v;
  if (auto v = variable(L"NATAVIA_DOCUMENTS")) d.documents = *v;
  return d;
}

void rendrePrive(const std::filesystem::path& dossier) {
  HANDLE jeton = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &jeton)) return;
  std::unique_ptr<void, BOOL (*)(HANDLE)> gardeJeton(jeton, CloseHandle);
  DWORD taille = 0;
  // This call is expected to fail; it serves only to obtain the size, since a SID varies in
  // length.
  GetTokenInformation(jeton, TokenUser, nullptr, 0, &taille);
  std::vector<unsigned char> tampon(taille);
  if (taille == 0 || !GetTokenInformation(jeton, TokenUser, tampon.data(), taille, &taille)) return;
  // The SID lies inside tampon, which therefore has to outlive the access list built from it.
  const auto* utilisateur = reinterpret_cast<const TOKEN_USER*>(tampon.data());

  // Une seule entrée, héritée par tout le contenu, et plus rien d'hérité du dossier parent.
  EXPLICIT_ACCESS_W acces{};
  acces.grfAccessPermissions = GENERIC_ALL;
  acces.grfAccessMode = SET_ACCESS;
  acces.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
  acces.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  acces.Trustee.TrusteeType = TRUSTEE_IS_USER;
  // With TRUSTEE_IS_SID this field carries a SID pointer instead of a name, hence the cast.
  acces.Trustee.ptstrName = reinterpret_cast<LPWSTR>(utilisateur->User.Sid);
  PACL liste = nullptr;
  if (SetEntriesInAclW(1, &acces, nullptr, &liste) != ERROR_SUCCESS) return;
  std::unique_ptr<ACL, HLOCAL (*)(HLOCAL)> gardeListe(liste, LocalFree);
  std::wstring chemin = dossier.wstring();
  SetNamedSecurityInfoW(chemin.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                        nullptr, nullptr, liste, nullptr);
}

Statut ouvrirAvecLeSysteme(const std::string& cibleOuAdresse) {
  // Certains gestionnaires de types passent par COM : on l'initialise pour ce fil.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const std::wstring cible = large(cibleOuAdresse);
  const auto code =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", cible.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // Read before CoUninitialize, which could overwrite the thread's last error.
  const DWORD erreur = GetLastError();
  // Each successful initialisation needs its counterpart, including when COM was already active on
  // this thread. If the thread uses another threading model, the call fails and there is nothing
  // to undo.
  if (SUCCEEDED(com)) CoUninitialize();
  // ShellExecuteW signals success with a value above 32. A lower one is itself an error code, used
  // when no last error was set: 2, for instance, means file not found.
  if (code <= 32) return echecSysteme(erreur != 0 ? erreur : static_cast<DWORD>(code));
  return {};
}

const char* const kProgrammeCurl = "curl.exe";
const bool kInstalleurLancable = true;

namespace {

// Poignée fermée à la sortie de la portée.
struct Poignee {
  HANDLE h = nullptr;
  ~Poignee() { fermer(); }
  void fermer() {
    if (h) CloseHandle(h);
    // Clearing the handle lets the destructor run after an explicit fermer() without closing
    // twice.
    h = nullptr;
  }
};

// Reads until ReadFile fails, which happens once the last writer has closed the pipe. Past the
// limit it goes on reading and discards, so the child is never held up. tronquee is only ever set
// here, so the caller must initialise it.
void lireTout(HANDLE tube, std::string& cible, std::size_t limite, bool& tronquee) {
  char tampon[65536];
  DWORD n = 0;
  while (ReadFile(tube, tampon, sizeof tampon, &n, nullptr) && n > 0) {
    const std::size_t place = limite > cible.size() ? limite - cible.size() : 0;
    if (n > place) tronquee = true;
    cible.append(tampon, std::min<std::size_t>(place, n));
  }
}

}  // namespace

Resultat<SortieProgramme> executerProgramme(const std::string& programme, const std::vector<std::string>& arguments,
                                            std::size_t limite) {
  SECURITY_ATTRIBUTES heritage{static_cast<DWORD>(sizeof(SECURITY_ATTRIBUTES)), nullptr, TRUE};
  Poignee lectureSortie, ecritureSortie, lectureErreurs, ecritureErreurs;
  if (!CreatePipe(&lectureSortie.h, &ecritureSortie.h, &heritage, 0) ||
      !CreatePipe(&lectureErreurs.h, &ecritureErreurs.h, &heritage, 0))
    return echecSysteme(GetLastError());
  // Both ends were created inheritable; the read ends belong to this process alone, so the child
  // must not receive them.
  SetHandleInformation(lectureSortie.h, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(lectureErreurs.h, HANDLE_FLAG_INHERIT, 0);

  std::wstring ligne = citer(large(programme));
  for (const auto& a : arguments) ligne += L" " + citer(large(a));
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  demarrage.dwFlags = STARTF_USESTDHANDLES;
  demarrage.hStdInput = nullptr;
  demarrage.hStdOutput = ecritureSortie.h;
  demarrage.hStdError = ecritureErreurs.h;
  PROCESS_INFORMATION processus{};
  // The command line must be writable, because CreateProcessW may modify it in place. With no
  // application name given, the first quoted item names the program. Inheritance has to be on for
  // the child to receive the two write ends.
  if (!CreateProcessW(nullptr, ligne.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &demarrage,
                      &processus))
    return echecSysteme(GetLastError());
  Poignee fil{processus.hThread}, proc{processus.hProcess};
  // While this process keeps a write end open, ReadFile sees no end of stream and both readers
  // would wait forever.
  ecritureSortie.fermer();
  ecritureErreurs.fermer();

  SortieProgramme resultat;
  bool erreursTronquees = false;
  // A second thread drains the errors while this one drains the output, so a child filling either
  // pipe cannot block. Each thread writes its own truncation flag, and the two are merged only
  // after join, which avoids a data race.
  std::thread lecteurErreurs([&] { lireTout(lectureErreurs.h, resultat.erreurs, limite, erreursTronquees); });
  lireTout(lectureSortie.h, resultat.sortie, limite, resultat.tronquee);
  lecteurErreurs.join();
  resultat.tronquee = resultat.tronquee || erreursTronquees;
  // The exit code is final only once the process has ended; asked earlier, the system would answer
  // STILL_ACTIVE.
  WaitForSingleObject(proc.h, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(proc.h, &code);
  resultat.code = static_cast<int>(code);
  return resultat;
}

Statut lancerInstalleur(const std::filesystem::path& chemin) {
  std::wstring ligne = citer(chemin.wstring());
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  PROCESS_INFORMATION processus{};
  if (!CreateProcessW(chemin.c_str(), ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &demarrage,
                      &processus))
    return echecSysteme(GetLastError());
  // Closing these handles does not stop the installer; it only gives up tracking it. Success means
  // that it started.
  CloseHandle(processus.hThread);
  CloseHandle(processus.hProcess);
  return {};
}

bool affichageDisponible() { return true; }

void preparerArret() {
  // Creates the event before the handler is registered, so the handler does not have to create it
  // on its first call.
  evenementArret();
  SetConsoleCtrlHandler(surControleConsole, TRUE);
}

void attendreArret() { WaitForSingleObject(evenementArret(), INFINITE); }

Statut ouvrirFenetreApplication(const std::string& adresse, const std::filesystem::path& profil) {
  const auto edge = cheminEdge();
  if (!edge) return ouvrirAvecLeSysteme(adresse);
  // Each switch is quoted together with its value, so a profile path containing spaces remains one
  // argument: "--user-data-dir=C:\Mes docs\p".
  std::wstring ligne = citer(*edge) + L" " + citer(L"--app=" + large(adresse)) + L" " +
                       citer(L"--user-data-dir=" + profil.wstring()) + L" --no-first-run --no-default-browser-check";
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  PROCESS_INFORMATION processus{};
  if (!CreateProcessW(edge->c_str(), ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &demarrage,
                      &processus)) {
    return echecSysteme(GetLastError());
  }
  // Edge peut confier la page à une instance déjà ouverte et se terminer aussitôt :
  // c'est la présence de la page, non ce processus, qui dit si la fenêtre vit.
  CloseHandle(processus.hThread);
  CloseHandle(processus.hProcess);
  return {};
}

}  // namespace natavia::hote
