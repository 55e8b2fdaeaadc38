; The Windows installer of zev2, a 64-bit NSIS installer made by
; scripts/package-windows.sh:
;
;   makensis -DVERSION=<version> -DSTAGE=<the package folder> -DPROGRAM_FILES=<list.nsh>
;            -DICON=<zev2.ico> -DOUTFILE=<setup.exe> zev2.nsi
;
; PROGRAM_FILES, written by the script, holds one Delete line per file of the
; package's top folder (the programs and DLLs): the uninstaller removes those
; files by name. ICON is the program's icon file (the one linked into
; zev2.exe), shown by the installer and the uninstaller.
;
; It installs into Program Files (zev2\): the programs and their DLLs, fonts\
; and licenses\, the default content in defaults\, the marker file
; installed.txt that makes zev2.exe play in the player's own folder
; %LOCALAPPDATA%\zev2 (filled from defaults\ on its first start, see
; src/app/game_folder.h), and uninstall.exe beside them; a Start-menu entry;
; and the uninstall entry Windows lists under "Apps". "/S" installs and
; uninstalls silently. Uninstalling removes what was installed and leaves the
; player's folder, with its progress, alone.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define USAGE "usage: makensis -DVERSION=<version> -DSTAGE=<folder> -DPROGRAM_FILES=<list.nsh> -DICON=<zev2.ico> -DOUTFILE=<setup.exe> zev2.nsi"
!ifndef VERSION
  !error "${USAGE}"
!endif
!ifndef STAGE
  !error "${USAGE}"
!endif
!ifndef OUTFILE
  !error "${USAGE}"
!endif
!ifndef PROGRAM_FILES
  !error "${USAGE}"
!endif
!ifndef ICON
  !error "${USAGE}"
!endif

!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\zev2"

Name "zev2 ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\zev2"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "zev2"
VIAddVersionKey "CompanyName" "zev2"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "zev2 ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "zev2"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "zev2"
  SetOutPath "$INSTDIR"
  File "${STAGE}/*.exe"
  File "${STAGE}/*.dll"
  File /r "${STAGE}/fonts"
  File /r "${STAGE}/licenses"
  ; The default content, copied into the player's folder by the game.
  SetOutPath "$INSTDIR\defaults"
  File /r "${STAGE}/questions"
  File /r "${STAGE}/system"
  CreateDirectory "$INSTDIR\defaults\bgm"
  CreateDirectory "$INSTDIR\defaults\img"
  File /nonfatal /r "${STAGE}/bgm"
  File /nonfatal /r "${STAGE}/img"
  SetOutPath "$INSTDIR"

  FileOpen $0 "$INSTDIR\installed.txt" w
  FileWrite $0 "zev2 ${VERSION} was installed here by its installer.$\r$\n"
  FileWrite $0 "The game plays in %LOCALAPPDATA%\zev2, filled from defaults\ on its first start.$\r$\n"
  FileClose $0

  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; Started in the program's folder (the output path), with the program's own icon.
  CreateShortcut "$SMPROGRAMS\zev2.lnk" "$INSTDIR\zev2.exe" "" "$INSTDIR\zev2.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "zev2"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "zev2"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zev2.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ; The size "Apps" shows, in KiB: what was installed.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: a folder the player chose that held other
; files keeps them.
Section "Uninstall"
  Delete "$SMPROGRAMS\zev2.lnk"
  !include "${PROGRAM_FILES}"
  Delete "$INSTDIR\installed.txt"
  RMDir /r "$INSTDIR\defaults"
  RMDir /r "$INSTDIR\fonts"
  RMDir /r "$INSTDIR\licenses"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
