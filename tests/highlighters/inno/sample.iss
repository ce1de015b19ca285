; Inno Setup script
[Setup]
AppName=My Program
AppVerName=My Program 1.5; rest
DefaultDirName={pf}\My Program
OutputDir=userdocs:Inno Setup Examples Output

[Files]
Source: "MyProg.exe"; DestDir: "{app}"; Flags: ignoreversion
Source: "Readme.txt"; DestDir: "{app}"; Flags: isreadme
Source: x; Flags: uninsneveruninstall sharedfile; MinVersion: 4,4

[Registry]
Root: HKCU; Subkey: "Software\My Company"; ValueType: string; Flags: uninsdeletekey
{app}\file.txt ;not a comment [not a section]
"""triple" #(1) x.y @ "open
  [Indented] 42 {unclosed
