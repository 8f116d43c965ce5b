# The Windows installer's own commands, which cpack reads as it builds the installer.
# A new install replaces an older one wherever that one is: its uninstaller runs in place, and
# so cannot remove itself or its folder, which go after it. The user is asked nothing: the new
# install is what they chose.
string(CONFIGURE [=[
  ReadRegStr $0 HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@" "UninstallString"
  StrCmp $0 "" kavlo_no_older_install
  StrCpy $0 $0 -1 1
  StrLen $2 "\@CPACK_NSIS_UNINSTALL_NAME@.exe"
  StrCpy $1 $0 -$2
  ExecWait '"$0" /S _?=$1'
  Delete "$0"
  RMDir "$1"
  SetOutPath "$INSTDIR"
kavlo_no_older_install:
  ; The installer carries no file's build time, so that every build of one commit gives the
  ; same installer.
  SetDateSave off
]=] CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS @ONLY)
# Uninstalling leaves no key behind, the vendor's included.
string(CONFIGURE [=[
  DeleteRegKey SHCTX "Software\@CPACK_PACKAGE_VENDOR@\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"
  DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@"
]=] CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS @ONLY)
