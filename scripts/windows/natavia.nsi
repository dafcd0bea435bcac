; Installateur Windows de Natavia : installation pour l'utilisateur seul, sans droits
; d'administrateur, raccourci du menu Démarrer. La désinstallation retire le programme
; et laisse les données (%LOCALAPPDATA%\ORVANE) et les documents de l'utilisateur.
; makensis -DBINAIRES=<dossier de natavia.exe et des DLL> -DVERSION=2.1.0 -DSORTIE=<setup.exe>
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUIT "ORVANE Natavia"
!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\ORVANE Natavia"

Name "${PRODUIT}"
OutFile "${SORTIE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUIT}"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\French.nlf"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${PRODUIT}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${PRODUIT}"
VIAddVersionKey /LANG=1036 "CompanyName" "ORVANE"
VIAddVersionKey /LANG=1036 "LegalCopyright" "ORVANE"

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Un programme encore ouvert ne peut pas être remplacé, mais il peut être renommé :
; l'ancien fichier part au redémarrage, le nouveau sert dès le prochain lancement.
!macro Remplacer FICHIER
  Delete "$INSTDIR\${FICHIER}.ancien"
  Delete "$INSTDIR\${FICHIER}"
  IfFileExists "$INSTDIR\${FICHIER}" 0 +3
    Rename "$INSTDIR\${FICHIER}" "$INSTDIR\${FICHIER}.ancien"
    Delete /REBOOTOK "$INSTDIR\${FICHIER}.ancien"
  File "${BINAIRES}\${FICHIER}"
!macroend

Section "Natavia"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !insertmacro Remplacer "natavia.exe"
  !insertmacro Remplacer "libgcrypt-20.dll"
  !insertmacro Remplacer "libgpg-error-0.dll"
  WriteUninstaller "$INSTDIR\desinstaller.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUIT}.lnk" "$INSTDIR\natavia.exe" "" "$INSTDIR\natavia.exe" 0
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayName" "${PRODUIT}"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "Publisher" "ORVANE"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\natavia.exe"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUIT}.lnk"
  Delete "$INSTDIR\natavia.exe"
  Delete "$INSTDIR\libgcrypt-20.dll"
  Delete "$INSTDIR\libgpg-error-0.dll"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${CLE_DESINSTALLATION}"
SectionEnd
