; The Kestrelview installer: a per-user install without administrator rights, in English or
; German by the user's language. scripts/package.sh compiles it with makensis and defines
;   VERSION  the program version (four numbers), STAGE  the folder with the files to install,
;   ICON  the program icon, OUTFILE  the installer to write.
;
; Uninstaller switches: /S runs it silently; /REMOVESETTINGS also removes the settings and the
; monitored area without asking (silently they are kept unless this switch is given).
; The pictures are never removed.

; A 64-bit installer for the 64-bit program (it also runs where no 32-bit layer is installed).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; No build-machine file times in the installer: the same files give the same bytes.
SetDateSave off

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Kestrelview"
!define PUBLISHER "Quorvick"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; Where the program keeps its settings and its monitored area (see the settings store and
; the main window's application-data folder).
!define SETTINGS_KEY "Software\${PUBLISHER}\${PRODUCT}"
!define APPDATA_FOLDER "$APPDATA\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\kestrelview.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\Kestrelview-guide.html"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

LangString RemoveSettingsQuestion ${LANG_ENGLISH} \
  "Also remove the settings of ${PRODUCT} and its monitored area?$\r$\n$\r$\nYour pictures are kept."
LangString RemoveSettingsQuestion ${LANG_GERMAN} \
  "Auch die Einstellungen von ${PRODUCT} und den überwachten Bereich entfernen?$\r$\n$\r$\nIhre Bilder bleiben erhalten."

Section "${PRODUCT}"
  SetOutPath "$INSTDIR"
  File "${STAGE}\kestrelview.exe"
  File "${STAGE}\kestrelview-motion.exe"
  File "${STAGE}\Kestrelview-guide.html"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\kestrelview.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kestrelview.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Var RemoveSettings

Function un.onInit
  StrCpy $RemoveSettings 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  IfErrors 0 remove
  ; Asked once, before anything is removed; a silent run takes the default: keep them.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveSettingsQuestion)" /SD IDNO IDNO done
remove:
  StrCpy $RemoveSettings 1
done:
FunctionEnd

Section "Uninstall"
  ${If} $RemoveSettings == 1
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "Software\${PUBLISHER}"
    Delete "${APPDATA_FOLDER}\.selection"
    RMDir "${APPDATA_FOLDER}"
  ${EndIf}

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\kestrelview.exe"
  Delete "$INSTDIR\kestrelview-motion.exe"
  Delete "$INSTDIR\Kestrelview-guide.html"
  Delete "$INSTDIR\uninstall.exe"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Only when empty: whatever the user put there stays.
  RMDir "$INSTDIR"
SectionEnd
