; Tafeltempo for one Windows user, installed without administrator rights.
; The program goes to the user's own programs folder; the working folder with the
; script, the sounds and the help page goes to Documents, because the clock reads
; and saves its script relative to its current directory.
;
; Built by installer/make_dist.sh, which passes:
;   VERSION       the project version, from project() in CMakeLists.txt
;   VERSION_QUAD  the same in four numbers, the form a version resource needs
;   STAGE         the assembled Tafeltempo folder (tafeltempo.exe, default.clk, TUNES, Help)
;   ICON          the program's icon
;   OUTFILE       where the installer is written

!ifndef VERSION | VERSION_QUAD | STAGE | ICON | OUTFILE
  !error "Build with installer/make_dist.sh, which defines VERSION, VERSION_QUAD, STAGE, ICON and OUTFILE"
!endif

Unicode true
; The clock is a 64-bit program; a 64-bit installer also runs under a 64-bit-only Wine.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tafeltempo"
!define WORK_DIR "$DOCUMENTS\Tafeltempo"
!define SHORTCUT_NAME "Tafeltempo.lnk"

Name "Tafeltempo"
Caption "Tafeltempo ${VERSION} installeren"
UninstallCaption "Tafeltempo verwijderen"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tafeltempo"
; An upgrade goes where the earlier install went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Tafeltempo ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!include MUI2.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TITLE "Tafeltempo ${VERSION} installeren"
!define MUI_WELCOMEPAGE_TEXT "Tafeltempo is de klok voor uw bridgeclubavond.$\r$\n$\r$\nHet programma komt in uw eigen programmamap; u hebt geen beheerdersrechten nodig.$\r$\n$\r$\nDe werkmap Documenten\Tafeltempo krijgt het speelschema default.clk, de geluiden in TUNES en de hulppagina. Staat daar al een schema of een geluid van uw club, dan blijft dat bewaard.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "Tafeltempo is geïnstalleerd. Start de klok via het menu Start of de snelkoppeling op het bureaublad, en druk op Enter om de avond te beginnen."
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Tafeltempo nu starten"
!define MUI_FINISHPAGE_RUN_FUNCTION StartClock
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Tafeltempo wordt van uw computer verwijderd, met de snelkoppelingen.$\r$\nDe werkmap Documenten\Tafeltempo met uw schema en geluiden blijft bewaard."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Dutch"

; The program's own version resource names no copyright holder either.
!pragma warning disable 9100
VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_DUTCH} "ProductName" "Tafeltempo"
VIAddVersionKey /LANG=${LANG_DUTCH} "FileDescription" "Installatie van Tafeltempo ${VERSION}"
VIAddVersionKey /LANG=${LANG_DUTCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_DUTCH} "FileVersion" "${VERSION}"

; A running clock holds its exe open, so it cannot be replaced or removed.
!macro CLOSE_CLOCK_FIRST
  FindWindow $0 "tafeltempo"
  StrCmp $0 0 +3
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Tafeltempo is nog geopend. Sluit de klok en kies Opnieuw." /SD IDCANCEL IDRETRY -2
    Abort "Tafeltempo is nog geopend."
!macroend

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Tafeltempo (programma, werkmap en menu Start)" SecProgram
  SectionIn RO
  !insertmacro CLOSE_CLOCK_FIRST

  SetOverwrite on
  SetOutPath "$INSTDIR"
  File "${STAGE}/tafeltempo.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The club's script and sounds are its own data: only what is missing is written.
  SetOverwrite off
  SetOutPath "${WORK_DIR}\TUNES"
  File "${STAGE}/TUNES/*.wav"
  SetOutPath "${WORK_DIR}"
  File "${STAGE}/default.clk"

  SetOverwrite on
  SetOutPath "${WORK_DIR}\Help"
  File "${STAGE}/Help/*.*"

  ; A shortcut's "Start in" folder is the output folder at the time it is made.
  SetOutPath "${WORK_DIR}"
  CreateShortcut "$SMPROGRAMS\${SHORTCUT_NAME}" "$INSTDIR\tafeltempo.exe" "" "$INSTDIR\tafeltempo.exe" 0 SW_SHOWNORMAL "" "Klok voor de bridgeclubavond"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tafeltempo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tafeltempo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Snelkoppeling op het bureaublad" SecDesktop
  SetOutPath "${WORK_DIR}"
  CreateShortcut "$DESKTOP\${SHORTCUT_NAME}" "$INSTDIR\tafeltempo.exe" "" "$INSTDIR\tafeltempo.exe" 0 SW_SHOWNORMAL "" "Klok voor de bridgeclubavond"
SectionEnd

; Started the way the shortcut starts it: from the working folder.
Function StartClock
  SetOutPath "${WORK_DIR}"
  Exec '"$INSTDIR\tafeltempo.exe"'
FunctionEnd

; The working folder in Documents is the club's and stays.
Section "Uninstall"
  !insertmacro CLOSE_CLOCK_FIRST

  Delete "$SMPROGRAMS\${SHORTCUT_NAME}"
  Delete "$DESKTOP\${SHORTCUT_NAME}"
  Delete "$INSTDIR\tafeltempo.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
