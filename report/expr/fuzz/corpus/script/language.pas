program Prueba;
uses Classes, SysUtils;
var
  n: Integer; i: Int64; d: Double; s: String; b: Boolean; dt: TDateTime; v: Variant;
  w: Cardinal = 7;

function Doble(x: Variant): Variant;
begin
  Result := x + x;
end;

function Parte(const t: String; desde, cuantos: Integer): String;
begin
  if desde < 1 then exit;
  Result := Copy(t, desde, cuantos);
end;

procedure MasterData1OnBeforePrint(Sender: TrpComponent);
begin
  Inc(n); Inc(n, 5); Dec(i, $10);
  d := n / 3 * 2.5e-3 - -1;
  b := not (n mod 2 = 0) or (n div 2 > 1) xor True and (s <> '');
  s := UpperCase(Trim('  ab ')) + LowerCase('CD') + IntToStr(StrToInt(' 42')) + FloatToStr(d);
  s := s + #13#10 + 'it''s' + #$41 + TrimLeft(' x') + TrimRight('y ');
  n := Length(s) + Pos('CD', s);
  dt := <Cabecera."FECHA"> + 1.5;
  v := Get('Empresa');
  Set('Nueva', v + ' ' + <Cabecera."NOMBRE">);
  Memo1.Text := Parte(s, 2, 3) + Doble('z');
  Memo1.Visible := Memo1.Text <> '';
  Memo2.Left := Memo1.Width / 2; Memo2.Height := 10;
  if Sender.Name = 'MasterData1' then begin end else exit;
  { block } (* comment *)
end;

procedure Memo7OnBeforePrint(Sender: TrpComponent);
var k: Integer;
begin
  k := <Detalle."CANTIDAD">;
  if <Detalle."OBSERVACIONES"> <> '' then
    Memo7.Text := Memo7.Text + '[Detalle."OBSERVACIONES"]'
  else
    Self.Visible := False;
end;

begin
  n := 0; i := 9000000000; s := 'inicio'; v := Null; v := nil;
end.
