# The release a Windows user downloads (scripts/package.sh, which the test
# command runs before this layer): its pathorama.exe, alone in an empty
# folder, starts, writes its settings beside itself and exits cleanly.
# Sourced by run_scenario.sh.

# The newest zip in dist/ of the source tree, or PATHORAMA_E2E_PACKAGE.
pkg_zip() {
  if [ -n "${PATHORAMA_E2E_PACKAGE:-}" ]; then
    printf '%s' "$PATHORAMA_E2E_PACKAGE"
  else
    ls -t "$here"/../../dist/pathorama-*-win64.zip 2>/dev/null | head -n 1
  fi
}

scenario_package_starts() {
  local zip
  zip=$(pkg_zip)
  [ -f "$zip" ] || { fail "no package: run scripts/package.sh first"; return; }
  local listing
  listing=$(unzip -Z1 "$zip")
  local top=${listing%%/*}
  local f
  for f in pathorama.exe pathorama-cli.exe README.txt LICENSES/PCRE2.txt LICENSES/pugixml.txt \
           LICENSES/Unicode-data.txt LICENSES/MinGW-w64-runtime.txt LICENSES/GCC-runtime.txt; do
    check "the package holds $f" grep -qx "$top/$f" <<<"$listing"
  done
  echo "package: $(basename "$zip"), $(stat -c %s "$zip") bytes"
  # A download of under 2 MB (MiB): built for size, stripped.
  check "the package is under 2 MB ($(stat -c %s "$zip") bytes)" [ "$(stat -c %s "$zip")" -lt 2097152 ]
  # The folder holds nothing but the packaged program.
  rm -rf "$dir"
  mkdir -p "$dir"
  unzip -q -j "$zip" "$top/pathorama.exe" -d "$dir" || { fail "could not unpack pathorama.exe"; return; }
  start_app
  wait_until 30 window_exists || { fail "the packaged program showed no main window"; return; }
  wait_first_activation
  check "the settings file is written beside the program" test -f "$dir/pathorama.ini"
  check "the settings file holds the options" ini_has_section Option
  check "the ignore lists are written beside the program" test -f "$dir/IgnoreAppName1.lst"
  close_app
  wait "$app_pid"
  expect_eq "exit code of the packaged program" "$?" 0
  expect_eq "files beside the program after the run" \
    "$(cd "$dir" && ls | sort | tr '\n' ' ')" \
    "IgnoreAppName1.lst IgnoreAppName2.lst IgnoreWinClass1.lst IgnoreWinClass2.lst pathorama.exe pathorama.ini "
}

# The newest installer in dist/ of the source tree, or PATHORAMA_E2E_INSTALLER.
pkg_installer() {
  if [ -n "${PATHORAMA_E2E_INSTALLER:-}" ]; then
    printf '%s' "$PATHORAMA_E2E_INSTALLER"
  else
    ls -t "$here"/../../dist/pathorama-*-setup.exe 2>/dev/null | head -n 1
  fi
}

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pathorama'
verb='添加到 Pathorama 列表中'
# VALUE of the values `wine reg query KEY` printed (REG_SZ as it is, REG_DWORD as 0x...).
reg_value() { sed -nE "s/^ +$1 +REG_[A-Z_]+ +//p" <<<"$2"; }
uninstall_entry() { timeout 30 wine reg query "$uninstall_key" 2>/dev/null </dev/null | tr -d '\r'; }
uninstall_entry_gone() { ! timeout 30 wine reg query "$uninstall_key" >/dev/null 2>&1 </dev/null; }
# The uninstaller copies itself into the temporary folder as Un.exe, runs
# from there and ends a moment after the copy that was started has returned.
uninstaller_ended() { ! wine_pid Un.exe >/dev/null; }
silently_uninstalled() { [ ! -e "$inst/uninstall.exe" ] && uninstaller_ended && uninstall_entry_gone; }
program_gone() { ! wine_pid pathorama.exe >/dev/null; }
# KEY [VALUE]: the per-user value is not there (the probe's answer 1, not a failed start).
value_absent() {
  probe reg "$@" >/dev/null
  [ $? -eq 1 ]
}

# The installer (scripts/package.sh) installs for the user alone, silently
# or in its window, starts the installed program when asked (/START, or the
# ticked box of its last page), registers its uninstaller with the user's
# programs, and the uninstaller takes away the program, its shortcut and
# the registry values that name it, closing the running program first. A
# silent uninstallation keeps the user's settings and lists; asked in the
# window, it deletes them when the user says yes.
scenario_installer() {
  local setup
  setup=$(pkg_installer)
  [ -f "$setup" ] || { fail "no installer: run scripts/package.sh first"; return; }
  local version
  version=$(sed -nE 's/^project\(Pathorama VERSION ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' "$here/../../CMakeLists.txt")
  expect_eq "the installer's name carries the program's version" "$(basename "$setup")" "pathorama-$version-setup.exe"
  # The shortcut would otherwise become a menu entry of the Linux desktop.
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

  local local_appdata appdata inst_win
  { read -r local_appdata; read -r appdata; } < <(timeout 30 wine cmd /c 'echo %LOCALAPPDATA%& echo %APPDATA%' \
    2>/dev/null </dev/null | tr -d '\r')
  inst_win="$local_appdata\\Programs\\Pathorama"
  inst=$(timeout 30 winepath -u "$inst_win" 2>/dev/null </dev/null)
  local shortcut exe_win
  shortcut=$(timeout 30 winepath -u "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Pathorama.lnk" 2>/dev/null </dev/null)
  exe_win="$inst_win\\pathorama.exe"
  # The installed program keeps its settings beside itself.
  ini=$inst/pathorama.ini

  # 1. A silent installation that starts the program.
  (PATHORAMA_LOG=$trace_win exec timeout 90 wine "$setup" /S /START) >>"$work/app.log" 2>&1 </dev/null
  expect_eq "exit code of the silent installation" "$?" 0
  expect_eq "installed files" "$(cd "$inst" 2>/dev/null && LC_ALL=C ls | tr '\n' ' ')" \
    "LICENSES README.txt pathorama-cli.exe pathorama.exe uninstall.exe "
  expect_eq "licence notices" "$(cd "$inst/LICENSES" 2>/dev/null && LC_ALL=C ls | tr '\n' ' ')" \
    "GCC-runtime.txt MinGW-w64-runtime.txt PCRE2.txt Unicode-data.txt pugixml.txt "
  local zip
  zip=$(pkg_zip)
  if [ -f "$zip" ]; then
    check "the installer holds the zip's pathorama.exe" \
      cmp -s "$inst/pathorama.exe" <(unzip -p "$zip" "pathorama-$version-win64/pathorama.exe")
  fi
  check "a Start-menu shortcut to the installed program" \
    bash -c "grep -aq 'Programs.Pathorama.pathorama\.exe' '$shortcut'"

  local entry size_kb
  entry=$(uninstall_entry)
  expect_eq "DisplayName" "$(reg_value DisplayName "$entry")" "Pathorama"
  expect_eq "DisplayVersion" "$(reg_value DisplayVersion "$entry")" "$version"
  expect_eq "Publisher" "$(reg_value Publisher "$entry")" "Pathorama"
  expect_eq "InstallLocation" "$(reg_value InstallLocation "$entry")" "$inst_win"
  expect_eq "DisplayIcon" "$(reg_value DisplayIcon "$entry")" "$exe_win"
  expect_eq "UninstallString" "$(reg_value UninstallString "$entry")" "\"$inst_win\\uninstall.exe\""
  expect_eq "QuietUninstallString" "$(reg_value QuietUninstallString "$entry")" "\"$inst_win\\uninstall.exe\" /S"
  expect_eq "NoModify" "$(reg_value NoModify "$entry")" 0x1
  expect_eq "NoRepair" "$(reg_value NoRepair "$entry")" 0x1
  size_kb=$(du -sk --apparent-size "$inst" | cut -f1)
  local estimated
  estimated=$(reg_value EstimatedSize "$entry")
  estimated=$((${estimated:-0}))
  check "EstimatedSize ($estimated KB) is the installed size ($size_kb KB)" \
    [ "$estimated" -ge $((size_kb * 9 / 10)) -a "$estimated" -le $((size_kb * 11 / 10)) ]

  # The installed program runs: its window, its settings beside it, and the
  # registry values of its first start naming it.
  wait_until 30 window_exists || { fail "the installed program did not start (/START)"; return; }
  wait_first_activation
  expect_eq "Run value of the installed program" \
    "$(probe reg 'Software\Microsoft\Windows\CurrentVersion\Run' Pathorama)" "\"$exe_win\""
  local key
  for key in 'Directory\shell' '*\shell' 'Directory\Background\shell'; do
    expect_eq "the verb under $key names the installed program" \
      "$(probe reg "Software\\Classes\\$key\\$verb" Icon)" "\"$exe_win\""
  done
  # A portable copy elsewhere took the verb of the folder background.
  timeout 30 wine reg add "HKCU\\Software\\Classes\\Directory\\Background\\shell\\$verb" /v Icon \
    /d 'C:\portable\pathorama.exe' /f >/dev/null 2>&1 </dev/null || fail "could not set the portable copy's verb"

  # 2. A silent uninstallation while the program runs.
  (exec timeout 60 wine "$inst/uninstall.exe" /S) >>"$work/app.log" 2>&1 </dev/null
  expect_eq "exit code of the silent uninstallation" "$?" 0
  wait_until 60 silently_uninstalled || fail "the silent uninstallation did not end within 60 s"
  check "the uninstaller closed the running program" wait_until 30 program_gone
  expect_eq "left in the folder: the user's settings and lists" \
    "$(cd "$inst" 2>/dev/null && LC_ALL=C ls | tr '\n' ' ')" \
    "IgnoreAppName1.lst IgnoreAppName2.lst IgnoreWinClass1.lst IgnoreWinClass2.lst pathorama.ini "
  check "the settings kept hold the options" ini_has_section Option
  check "the Start-menu shortcut is gone" test ! -e "$shortcut"
  check "the uninstall entry is gone" uninstall_entry_gone
  check "the Run value is gone" value_absent 'Software\Microsoft\Windows\CurrentVersion\Run' Pathorama
  for key in 'Directory\shell' '*\shell'; do
    check "the verb under $key is gone" value_absent "Software\\Classes\\$key\\$verb\\command"
  done
  expect_eq "the portable copy's verb stays" \
    "$(probe reg "Software\\Classes\\Directory\\Background\\shell\\$verb" Icon)" 'C:\portable\pathorama.exe'

  # 3. Installed again over the kept settings: silently, without /START, it
  # does not start the program.
  (exec timeout 90 wine "$setup" /S) >>"$work/app.log" 2>&1 </dev/null
  expect_eq "exit code of the second silent installation" "$?" 0
  check "a silent installation without /START starts nothing" program_gone
  check "the kept settings are still there" ini_has_section Option

  # 4. Installed once more in its window: the folder page, then the last
  # page, whose "立即启动 Pathorama" is ticked, starts the program.
  # The windows' captions end in the blank sub-caption of the wizard's pages.
  (exec timeout 90 wine "$setup") >>"$work/app.log" 2>&1 </dev/null &
  launchers+=("$!")
  local setup_window='Pathorama 安装 '
  wait_until 30 probe press-button "$setup_window" 1 || { fail "no installer window"; return; }
  last_page() { probe box-text "$setup_window" | grep -q '已经成功安装'; }
  wait_until 30 last_page || { fail "the installer did not reach its last page"; return; }
  import -window root "$artifacts/installer_last_page.png" 2>/dev/null
  probe press-button "$setup_window" 1 || fail "could not press 完成"
  wait_until 30 window_exists || fail "完成 with 立即启动 Pathorama ticked started no program"

  # An update, silent, while the installed program runs: the program is
  # closed to be replaced and started again.
  local before after
  before=$(wine_pid pathorama.exe)
  (exec timeout 90 wine "$setup" /S) >>"$work/app.log" 2>&1 </dev/null
  expect_eq "exit code of the silent update" "$?" 0
  restarted() { after=$(wine_pid pathorama.exe) && [ "$after" != "$before" ] && window_exists; }
  wait_until 30 restarted || fail "the silent update did not start the program it closed again"

  # 5. Uninstalled in its window while the program runs; asked, the user
  # deletes the settings too.
  (exec timeout 90 wine "$inst/uninstall.exe") >>"$work/app.log" 2>&1 </dev/null &
  launchers+=("$!")
  local window='Pathorama 卸载 ' question='Pathorama 卸载'
  wait_until 30 probe press-button "$window" 1 || { fail "no uninstaller window to confirm"; return; }
  asked() { probe box-text "$question" | grep -q '是否同时删除您的设置和跳转列表'; }
  wait_until 30 asked || { fail "the uninstaller did not ask about the settings"; return; }
  import -window root "$artifacts/uninstaller_question.png" 2>/dev/null
  check "the uninstaller closed the running program before asking" program_gone
  probe press-button "$question" 6 || fail "could not answer Yes"
  wait_until 30 test ! -e "$inst" || fail "the folder is still there after Yes: $(ls "$inst" | tr '\n' ' ')"
  check "the uninstall entry is gone again" uninstall_entry_gone
  probe press-button "$window" 1 || true  # 关闭: the finished uninstaller's window
  check "the uninstaller ends" wait_until 30 uninstaller_ended
}
