# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows installer: for the current user alone, with no administrator rights,
# into a folder its user can write, since "Neues Spiel" writes difficulty.txt
# beside Tovrik.exe. packaging/windows/NoticesAndInstaller.cmake runs makensis with
#   VERSION  the version (major.minor.patch)   STAGE    the installed folder
#   OUTFILE  the installer to write            ICON     the program's icon
#   LICENCE  the licence the player is shown
#
# Besides NSIS's own exit codes (0 done, 1 cancelled by the player, 2 stopped on an
# error) it ends with these, having changed nothing:
!define EXIT_GAME_RUNNING 3
!define EXIT_NEWER_INSTALLED 4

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
!include "LogicLib.nsh"
!include "WordFunc.nsh"

# A file that cannot be written stops the installation instead of being skipped,
# which would leave an old Tovrik.exe under the new version's entry.
AllowSkipFiles off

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

# Waits while the game of the folder in $R0 runs, or ends the run. Windows, and Wine
# as well, refuses to open a running program's file for writing, as it refuses to
# replace or delete it; renaming it is allowed. A window search could tell neither
# one folder's game from another's (the window class is Qt's, not the game's) nor
# see a game that has not opened its window yet.
!macro WAIT_WHILE_THE_GAME_RUNS un
Function ${un}WaitWhileTheGameRuns
    ${DoWhile} ${FileExists} "$R0\Tovrik.exe"
        ClearErrors
        FileOpen $R1 "$R0\Tovrik.exe" a
        ${IfNot} ${Errors}
            FileClose $R1
            ${Break}
        ${EndIf}
        ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Tovrik läuft noch. Bitte beenden Sie das Spiel und wählen Sie „Wiederholen“." /SD IDCANCEL IDCANCEL`
            SetErrorLevel ${EXIT_GAME_RUNNING}
            Quit
        ${EndIf}
    ${Loop}
FunctionEnd
!macroend
!insertmacro WAIT_WHILE_THE_GAME_RUNS ""
!insertmacro WAIT_WHILE_THE_GAME_RUNS "un."

# $R2: the folder the uninstall entry names if that is an existing folder other than
# $INSTDIR, else empty. Compared in their short forms, so that two spellings of one
# folder are one.
!macro OTHER_INSTALLED_FOLDER un
Function ${un}OtherInstalledFolder
    ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    GetFullPathName /SHORT $R3 "$R2"
    GetFullPathName /SHORT $R4 "$INSTDIR"
    ${If} $R3 == ""
    ${OrIf} $R3 == $R4
        StrCpy $R2 ""
    ${EndIf}
FunctionEnd
!macroend
!insertmacro OTHER_INSTALLED_FOLDER ""
!insertmacro OTHER_INSTALLED_FOLDER "un."

# What an installation puts into its folder besides difficulty.txt.
!macro REMOVE_PROGRAM_FILES folder
    Delete "${folder}\Tovrik.exe"
    RMDir /r "${folder}\LICENSES"
    Delete "${folder}\Uninstall.exe"
!macroend

# An older version replaces a newer one only when the player says so: asked, or
# with /DOWNGRADE on the command line.
Function .onInit
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 != ""
        ${VersionCompare} "$0" "${VERSION}" $1
        ${GetParameters} $2
        ClearErrors
        ${GetOptions} "$2" "/DOWNGRADE" $3
        ${If} $1 == 1
        ${AndIf} ${Errors}
            ${IfNot} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Installiert ist Tovrik $0, eine neuere Version. Möchten Sie es durch die ältere Version ${VERSION} ersetzen?" /SD IDNO IDYES`
                SetErrorLevel ${EXIT_NEWER_INSTALLED}
                Quit
            ${EndIf}
        ${EndIf}
    ${EndIf}
FunctionEnd

# One installation per user: installed into another folder, the earlier one moves
# there, with the player's difficulty.txt unless the new folder holds one already
# (the earlier file then stays where it was, and with it the earlier folder).
Section "Tovrik"
    SetShellVarContext current
    # Nothing changes while the game of this folder or of the earlier one runs.
    StrCpy $R0 "$INSTDIR"
    Call WaitWhileTheGameRuns
    ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 != ""
        Call WaitWhileTheGameRuns
    ${EndIf}

    SetOutPath "$INSTDIR"
    Call OtherInstalledFolder
    File "${STAGE}/Tovrik.exe"
    ${If} $R2 != ""
    ${AndIf} ${FileExists} "$R2\difficulty.txt"
    ${AndIfNot} ${FileExists} "$INSTDIR\difficulty.txt"
        CopyFiles /SILENT "$R2\difficulty.txt" "$INSTDIR"
        ${If} ${FileExists} "$INSTDIR\difficulty.txt"
            Delete "$R2\difficulty.txt"
        ${EndIf}
    ${EndIf}
    # The player's choice of difficulty survives an update; a first install
    # starts at "Leicht".
    SetOverwrite off
    File "${STAGE}/difficulty.txt"
    SetOverwrite on
    # The notices are this version's alone: those of an older one go first.
    RMDir /r "$INSTDIR\LICENSES"
    File /r "${STAGE}/LICENSES"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    ${If} $R2 != ""
        !insertmacro REMOVE_PROGRAM_FILES "$R2"
        RMDir "$R2"
    ${EndIf}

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
# The shortcut and the entry go only with the installation they lead to.
Section "Uninstall"
    SetShellVarContext current
    StrCpy $R0 "$INSTDIR"
    Call un.WaitWhileTheGameRuns
    Call un.OtherInstalledFolder
    # Tovrik.exe goes first: if a game started since, everything stays as it was.
    Delete "$INSTDIR\Tovrik.exe"
    ${If} ${FileExists} "$INSTDIR\Tovrik.exe"
        Abort "Tovrik.exe lässt sich nicht entfernen; es wurde nichts deinstalliert."
    ${EndIf}
    !insertmacro REMOVE_PROGRAM_FILES "$INSTDIR"
    Delete "$INSTDIR\difficulty.txt"
    RMDir "$INSTDIR"
    ${If} $R2 == ""
        Delete "$SMPROGRAMS\${PRODUCT}.lnk"
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
