{ Walks a dBase table through one tag of its production index as the TDbf
  component reads it, for the tests. Prints one "tag NAME" line per tag the
  table's index holds, then "order TAG", then one "PHYSICAL_RECNO VALUE" line
  per record in the tag's order, VALUE being the key field read as text; then
  for each distinct value, in that order, the record that a search of the
  index for it finds: "found VALUE PHYSICAL_RECNO" (or "missing VALUE").
  Usage: dbfindex TABLE.DBF TAG FIELD }
program dbfindex;
{$mode objfpc}{$H+}
uses SysUtils, Classes, db, dbf, dbf_common;
var
  Table: TDbf;
  Tags, Values: TStringList;
  i: Integer;
begin
  if ParamCount <> 3 then begin
    WriteLn(StdErr, 'usage: dbfindex TABLE.DBF TAG FIELD');
    Halt(2);
  end;
  Table := TDbf.Create(nil);
  Tags := TStringList.Create;
  Values := TStringList.Create;
  try
    Table.FilePathFull := ExtractFilePath(ExpandFileName(ParamStr(1)));
    Table.TableName := ExtractFileName(ParamStr(1));
    Table.ReadOnly := True;
    Table.Open;
    Table.GetIndexNames(Tags);
    for i := 0 to Tags.Count - 1 do WriteLn('tag ', Tags[i]);
    Table.IndexName := ParamStr(2);
    WriteLn('order ', Table.IndexName);
    Table.First;
    while not Table.EOF do begin
      WriteLn(Table.PhysicalRecNo, ' ', Table.FieldByName(ParamStr(3)).AsString);
      if (Values.Count = 0) or (Values[Values.Count - 1] <> Table.FieldByName(ParamStr(3)).AsString) then
        Values.Add(Table.FieldByName(ParamStr(3)).AsString);
      Table.Next;
    end;
    for i := 0 to Values.Count - 1 do
      if Table.SearchKey(Values[i], stEqual) then WriteLn('found ', Values[i], ' ', Table.PhysicalRecNo)
      else WriteLn('missing ', Values[i]);
    Table.Close;
  except
    on E: Exception do begin
      WriteLn(StdErr, 'dbfindex: ', E.Message);
      Halt(1);
    end;
  end;
end.
