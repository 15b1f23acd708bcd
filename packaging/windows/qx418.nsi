; The installer of the QX418 programmer for Windows, made by scripts/windows.sh:
;   makensis -DVERSION=1.0 -DSOURCE=<portable folder> -DOUTFILE=<setup.exe> qx418.nsi
; It installs the portable folder's programs and libraries, keeps setting.ini,
; the language files and the guide in the data folder from which the program
; fills each user's %APPDATA%\qx418 on first start, adds a Start-menu entry,
; opens .pgm files with the program and its icon, and registers an uninstaller.
; Uninstalling leaves every user's settings and backups where they are.

; A 64-bit installer for the 64-bit programs.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"

!define APP "QX418 Programmer"
!define DATA "data"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QX418"
!define FILE_TYPE "QX418.ProgramData"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\QX418"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

!define MUI_ICON "${SOURCE}\qx418.ico"
!define MUI_UNICON "${SOURCE}\qx418.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Install"
    ; The programs, Qt's and the compiler's libraries, Qt's plugins. The
    ; executable's folder has no setting.ini, so the program keeps its settings
    ; in the user's own folder.
    SetOutPath "$INSTDIR"
    File /r /x setting.ini /x *.lang /x guide "${SOURCE}\*.*"
    SetOutPath "$INSTDIR\${DATA}"
    File "${SOURCE}\setting.ini"
    File "${SOURCE}\*.lang"
    File /r "${SOURCE}\guide"

    WriteUninstaller "$INSTDIR\uninstall.exe"

    SetShellVarContext all
    CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\qx418.exe" "" "$INSTDIR\qx418.ico"

    ; .pgm program data files open in the program and show its icon.
    WriteRegStr HKLM "Software\Classes\.pgm" "" "${FILE_TYPE}"
    WriteRegStr HKLM "Software\Classes\${FILE_TYPE}" "" "QX418 program data"
    WriteRegStr HKLM "Software\Classes\${FILE_TYPE}\DefaultIcon" "" "$INSTDIR\qx418.exe,0"
    WriteRegStr HKLM "Software\Classes\${FILE_TYPE}\shell\open\command" "" '"$INSTDIR\qx418.exe" "%1"'

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\qx418.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; Only what the installer put here: the users' settings (%APPDATA%\qx418)
    ; and backups (%LOCALAPPDATA%\qx418\backups) stay.
    !include "${FILE_LIST}"
    RMDir /r "$INSTDIR\${DATA}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    SetShellVarContext all
    Delete "$SMPROGRAMS\${APP}.lnk"
    ReadRegStr $0 HKLM "Software\Classes\.pgm" ""
    StrCmp $0 "${FILE_TYPE}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.pgm"
    DeleteRegKey HKLM "Software\Classes\${FILE_TYPE}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
