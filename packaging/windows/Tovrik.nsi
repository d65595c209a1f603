# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows installer: for the current user alone, with no administrator rights,
# into a folder its user can write, since "Neues Spiel" writes difficulty.txt
# beside Tovrik.exe. packaging/windows/NoticesAndInstaller.cmake runs makensis with
#   VERSION  the version (major.minor.patch)   STAGE    the installed folder
#   OUTFILE  the installer to write            ICON     the program's icon
#   LICENCE  the licence the player is shown

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!define PRODUCT "Tovrik"
!define PUBLISHER "The Tovrik developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
# An update goes where the player put the game before.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "${PRODUCT} – Installation"
VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "${PUBLISHER}; GPL-3.0-or-later"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Tovrik ist freie Software unter der GNU General Public License, Version 3 oder später. Sie dürfen es weitergeben und verändern; Sie müssen diesen Bedingungen nicht zustimmen, um es zu spielen."
!define MUI_LICENSEPAGE_BUTTON "&Weiter >"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Tovrik.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Tovrik jetzt starten"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section "Tovrik"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${STAGE}/Tovrik.exe"
    # The player's choice of difficulty survives an update; a first install
    # starts at "Leicht".
    SetOverwrite off
    File "${STAGE}/difficulty.txt"
    SetOverwrite on
    # The notices are this version's alone: those of an older one go first.
    RMDir /r "$INSTDIR\LICENSES"
    File /r "${STAGE}/LICENSES"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    # The program finds its file beside itself, whatever the working directory.
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Tovrik.exe" "" "$INSTDIR\Tovrik.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tovrik.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

# Takes away what the installer put there and nothing else: a folder that holds
# more (a file of the player's) stays, with that file.
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\Tovrik.exe"
    Delete "$INSTDIR\difficulty.txt"
    RMDir /r "$INSTDIR\LICENSES"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
