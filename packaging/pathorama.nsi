; The Windows installer of Pathorama: a per-user installation (no
; elevation) into the user's local programs folder, a Start-menu shortcut,
; an entry in the user's list of installed programs, and an uninstaller.
; Built by scripts/package.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DFILE_VERSION=1.0.0.0
;            -DSTAGE=<folder of the release files> -DOUTFILE=<setup.exe> pathorama.nsi
;
; Command line of the installer: /S silent; /D=FOLDER another folder (last);
; /START with /S: start the program when the installation is done (a
; silent installation starts it otherwise only when it closed a running copy
; to replace it).
; The uninstaller: /S silent; the settings and lists are then kept.

!ifndef VERSION | FILE_VERSION | STAGE | OUTFILE
  !error "VERSION, FILE_VERSION, STAGE and OUTFILE are defined by scripts/package.sh"
!endif

Unicode true
; The 32-bit stub needs a 32-bit Windows side, which a 64-bit Wine may lack;
; the program itself is 64-bit anyway.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PRODUCT "Pathorama"
!define EXE "pathorama.exe"
!define UNINSTALL_EXE "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pathorama"
; What pathorama.exe itself registers at every start (src/settings/apply_step.cpp):
; the Run value and the Explorer verb under three shell keys of HKCU\Software\Classes.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Pathorama"
!define VERB "添加到 Pathorama 列表中"
!define MAIN_WINDOW_CLASS "TfrmPathorama"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Pathorama"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"

!define MUI_ICON "..\src\resources\pathorama.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartNow)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for systems in neither language.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString StartNow ${LANG_SIMPCHINESE} "立即启动 Pathorama"
LangString StartNow ${LANG_ENGLISH} "Start Pathorama now"
LangString StillRunning ${LANG_SIMPCHINESE} "Pathorama 仍在运行。请在托盘菜单中选择“退出程序”，然后重试。"
LangString StillRunning ${LANG_ENGLISH} "Pathorama is still running. Choose 退出程序 (exit) in its tray menu, then retry."
LangString RemoveData ${LANG_SIMPCHINESE} "是否同时删除您的设置和跳转列表？$\r$\n$\r$\n$INSTDIR 中的 pathorama.ini 和忽略列表（*.lst）。选择“否”则保留它们，重新安装后可继续使用。"
LangString RemoveData ${LANG_ENGLISH} "Delete your settings and jump list too?$\r$\n$\r$\npathorama.ini and the ignore lists (*.lst) in $INSTDIR. Choose No to keep them for a later installation."

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "Copyright (C) the Pathorama developers"

Var restartAfterInstall

; CloseRunningCopy: asks the running pathorama.exe of $INSTDIR to exit and
; waits for it (at most 15 s); a copy started from another folder is left
; alone. $R9: "closed" when one was closed; the error flag when it is still
; running. Only one pathorama.exe runs at a time, so the first match ends the
; search.
!macro CloseRunningCopy UN
Function ${UN}CloseRunningCopy
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $R9 ""
  ClearErrors
  StrCpy $0 0
  ${Do}
    FindWindow $0 "${MAIN_WINDOW_CLASS}" "" 0 $0
    ${If} $0 = 0
      ${Break}
    ${EndIf}
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
    ; SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION
    System::Call 'kernel32::OpenProcess(i 0x101000, i 0, i r1) p .r2'
    ${If} $2 <> 0
      System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r3, *i ${NSIS_MAX_STRLEN}) i .r4'
      ${If} $4 <> 0
      ${AndIf} $3 == "$INSTDIR\${EXE}"
        SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
        System::Call 'kernel32::WaitForSingleObject(p r2, i 15000) i .r4'
        System::Call 'kernel32::CloseHandle(p r2)'
        StrCpy $R9 "closed"
        ${If} $4 <> 0
          SetErrors
        ${EndIf}
        ${Break}
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p r2)'
    ${EndIf}
  ${Loop}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro CloseRunningCopy ""
!insertmacro CloseRunningCopy "un."

Function StartProgram
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\${EXE}"'
FunctionEnd

Section "Pathorama"
  ; An update replaces the program: a running copy of this folder exits first.
  ${Do}
    Call CloseRunningCopy
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY +2
    Abort
  ${Loop}
  StrCpy $restartAfterInstall $R9

  SetOutPath "$INSTDIR"
  File "${STAGE}\pathorama.exe"
  File "${STAGE}\pathorama-cli.exe"
  File "${STAGE}\README.txt"
  SetOutPath "$INSTDIR\LICENSES"
  File "${STAGE}\LICENSES\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALL_EXE}"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALL_EXE}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALL_EXE}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Function .onInstSuccess
  ${IfNot} ${Silent}
    Return  ; the finish page's box decides
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/START" $1
  ${If} ${Errors}
  ${AndIf} $restartAfterInstall != "closed"
    Return
  ${EndIf}
  Call StartProgram
FunctionEnd

; RemoveVerb SHELLKEY: the verb under HKCU\Software\Classes\SHELLKEY, when it
; is this copy's (its icon names this copy's program).
!macro RemoveVerb SHELLKEY
  ReadRegStr $0 HKCU "Software\Classes\${SHELLKEY}\${VERB}" "Icon"
  ${If} $0 == '"$INSTDIR\${EXE}"'
    DeleteRegKey HKCU "Software\Classes\${SHELLKEY}\${VERB}"
  ${EndIf}
!macroend

Section "Uninstall"
  ; A running copy would write its settings and registry values again.
  ${Do}
    Call un.CloseRunningCopy
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY +2
    Abort
  ${Loop}

  ; The start with Windows and the Explorer verbs, only where they name this
  ; copy: a portable copy elsewhere keeps its own.
  ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
  ${If} $0 == '"$INSTDIR\${EXE}"'
    DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
  ${EndIf}
  !insertmacro RemoveVerb "Directory\shell"
  !insertmacro RemoveVerb "*\shell"
  !insertmacro RemoveVerb "Directory\Background\shell"

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\pathorama.exe"
  Delete "$INSTDIR\pathorama-cli.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSES\*.txt"
  RMDir "$INSTDIR\LICENSES"
  Delete "$INSTDIR\${UNINSTALL_EXE}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The user's settings and lists: only when asked (a silent uninstallation keeps them).
  ${If} ${FileExists} "$INSTDIR\pathorama.ini"
  ${OrIf} ${FileExists} "$INSTDIR\*.lst"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveData)" /SD IDNO IDNO keepData
    Delete "$INSTDIR\pathorama.ini"
    Delete "$INSTDIR\pathorama.ini.tmp"
    Delete "$INSTDIR\pathorama.ini.unreadable-*"
    Delete "$INSTDIR\IgnoreAppName1.lst"
    Delete "$INSTDIR\IgnoreAppName2.lst"
    Delete "$INSTDIR\IgnoreWinClass1.lst"
    Delete "$INSTDIR\IgnoreWinClass2.lst"
    Delete "$INSTDIR\Ignore*.lst.tmp"
    keepData:
  ${EndIf}
  ; Anything else the user put into the folder keeps it.
  RMDir "$INSTDIR"
SectionEnd
