{ Compiles an HTML Help project (.hhp) into a .chm file with Free Pascal's
  chm library, as its chmcmd does, with one difference: the help contexts of
  [MAP] and [ALIAS] name their topics as the project names them
  ("ventana-principal.htm"). chmcmd 3.2.2 stores them under the full path of
  the folder it compiled in, which no help viewer finds inside the file.
  Run in the project's folder. Usage: compile_chm PROJECT.hhp OUTPUT.chm }
program compile_chm;

{$mode objfpc}{$H+}

uses
  cwstring, Classes, SysUtils, chmfilewriter, chmwriter;

type
  THelpProject = class(TChmProject)
  public
    procedure WriteHelpFile(Output: TStream);
  end;

procedure THelpProject.WriteHelpFile(Output: TStream);
var
  Writer: TChmWriter;
  Node: TChmContextNode;
  I: Integer;
begin
  LoadSitemaps;
  Writer := TChmWriter.Create(Output, False);
  try
    Writer.OnGetFileData := @GetData;
    Writer.OnLastFile := @LastFileAdded;
    Writer.FilesToCompress.AddStrings(Files);
    Writer.DefaultPage := DefaultPage;
    Writer.Title := Title;
    Writer.DefaultFont := DefaultFont;
    Writer.FullTextSearch := MakeSearchable;
    Writer.HasBinaryTOC := MakeBinaryTOC;
    Writer.HasBinaryIndex := MakeBinaryIndex;
    Writer.IndexName := ExtractFileName(IndexFileName);
    Writer.TocName := ExtractFileName(TableOfContentsFileName);
    Writer.DefaultWindow := DefaultWindow;
    for I := 0 to Files.Count - 1 do
    begin
      Node := TChmContextNode(Files.Objects[I]);
      if Assigned(Node) and (Node.ContextNumber <> 0) then
        Writer.AddContext(Node.ContextNumber, Files[I]);
    end;
    if Windows.Count > 0 then
      Writer.Windows := Windows;
    Writer.Execute;
  finally
    Writer.Free;
  end;
end;

procedure Fail(const Message: String);
begin
  WriteLn(StdErr, 'compile_chm: ', Message);
  Halt(1);
end;

var
  Project: THelpProject;
  Output: TFileStream;
  I: Integer;
begin
  if ParamCount <> 2 then
    Fail('usage: compile_chm PROJECT.hhp OUTPUT.chm');
  Project := THelpProject.Create;
  try
    Project.LoadFromhhp(ParamStr(1), False);
    for I := 0 to Project.Files.Count - 1 do
      if not FileExists(Project.Files[I]) then
        Fail('the project lists ' + Project.Files[I] + ', which does not exist');
    if not FileExists(Project.TableOfContentsFileName) then
      Fail('no table of contents ' + Project.TableOfContentsFileName);
    if not FileExists(Project.IndexFileName) then
      Fail('no index ' + Project.IndexFileName);
    Output := TFileStream.Create(ParamStr(2), fmCreate);
    try
      Project.WriteHelpFile(Output);
    finally
      Output.Free;
    end;
  except
    on E: Exception do
      Fail(E.Message);
  end;
  Project.Free;
end.
