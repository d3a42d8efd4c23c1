; A stand-in for the browser's installer. Run with /S it installs Kestrova.exe, writes "InstPath"
; under HKLM and, at the end, sets "InstFinish" under HKCU to "1" - unless built with NO_FINISH, or
; with FINISH_DELAY_MS, which makes it set the value that much later.
; makensis -DOUTFILE=... -DKESTROVA_EXE=... -DVARIANT=name [-DNO_FINISH] [-DFINISH_DELAY_MS=n]
Unicode true
Name "Kestrova"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
InstallDir "$PROGRAMFILES\Kestrova"
SetCompressor zlib

Section
  SetOutPath "$INSTDIR"
  File "/oname=Kestrova.exe" "${KESTROVA_EXE}"
  WriteRegStr HKLM "Software\Kestrova" "InstPath" "$INSTDIR"
  ; Lets the tests tell which installer, if any, actually ran.
  WriteRegStr HKCU "Software\Kestrova" "LastInstaller" "${VARIANT}"
  ; And where it ran from, and whether a planted DLL lay beside it there.
  WriteRegStr HKCU "Software\Kestrova" "InstallerFolder" "$EXEDIR"
  StrCpy $0 "0"
  IfFileExists "$EXEDIR\version.dll" 0 +2
    StrCpy $0 "1"
  WriteRegStr HKCU "Software\Kestrova" "PlantedDllBeside" "$0"
!ifdef FINISH_DELAY_MS
  Sleep ${FINISH_DELAY_MS}
!endif
!ifndef NO_FINISH
  WriteRegStr HKCU "Software\Kestrova" "InstFinish" "1"
!endif
SectionEnd
