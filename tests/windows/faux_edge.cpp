// Remplaçant de msedge.exe pour les tests sous Wine : écrit sa ligne de commande (UTF-8)
// dans le fichier nommé par NATAVIA_FAUX_EDGE, puis se termine comme Edge qui confie
// la page à une instance déjà ouverte.
#include <windows.h>

#include <string>

int main() {
  wchar_t journal[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"NATAVIA_FAUX_EDGE", journal, MAX_PATH) == 0) return 2;
  const wchar_t* ligne = GetCommandLineW();
  const int taille = WideCharToMultiByte(CP_UTF8, 0, ligne, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(taille > 0 ? taille - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, ligne, -1, utf8.data(), taille, nullptr, nullptr);
  const HANDLE fichier = CreateFileW(journal, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (fichier == INVALID_HANDLE_VALUE) return 3;
  DWORD ecrits = 0;
  WriteFile(fichier, utf8.data(), static_cast<DWORD>(utf8.size()), &ecrits, nullptr);
  CloseHandle(fichier);
  return 0;
}
