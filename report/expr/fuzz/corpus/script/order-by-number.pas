// Event handlers of the purchase-order template by number.
var
  Contador: Integer;  // order lines printed since the last reset, shown by the totals line

procedure DetailData1OnBeforePrint(Sender: TrpComponent);
begin
  Contador := Contador + 1;
end;

procedure DireccionProveedorOnBeforePrint(Sender: TrpComponent);
var
  v: String;
begin
  // Name, company name, street, postcode and town, province: one line each, none empty.
  DireccionProveedor.Text := <Cabecera."NOMBRE">;
  if (<Cabecera."NOMBRE"> <> <Cabecera."RAZONSOCIAL">) and (<Cabecera."RAZONSOCIAL"> <> '') then
    DireccionProveedor.Text := DireccionProveedor.Text + <Cabecera."RAZONSOCIAL">;
  v := '';
  if <Cabecera."DOMICILIO"> <> '' then
  begin
    v := <Cabecera."DOMICILIO">;
    if <Cabecera."SIGLA"> <> '' then
      v := <Cabecera."SIGLA"> + ' ' + v;
    if <Cabecera."NUMERO"> <> 0 then
      v := v + ' Nº ' + IntToStr(<Cabecera."NUMERO">);
    if <Cabecera."ESCALERA"> <> '' then
      v := v + ', ' + <Cabecera."ESCALERA">;
    if <Cabecera."PISO"> <> '' then
      v := v + ', ' + <Cabecera."PISO"> + 'º';
    if <Cabecera."PUERTA"> <> '' then
      v := v + ' ' + <Cabecera."PUERTA">;
    if <Cabecera."MANO"> <> '' then
      v := v + ', ' + <Cabecera."MANO">;
  end;
  DireccionProveedor.Text := DireccionProveedor.Text + Trim(v);
  v := <Cabecera."POBLACION">;
  if <Cabecera."CODIGOPOSTAL"> <> '' then
    v := <Cabecera."CODIGOPOSTAL"> + '  ' + v;
  DireccionProveedor.Text := DireccionProveedor.Text + Trim(v);
  DireccionProveedor.Text := DireccionProveedor.Text + <Cabecera."PROVINCIA">;
end;

procedure Memo4OnBeforePrint(Sender: TrpComponent);
begin
  // The supplier's reference only where it differs from our article code.
  if <Detalle."ARTICULO"> = <Detalle."REFERENCIA"> then
    Memo4.Visible := False
  else
    Memo4.Visible := True;
end;

procedure Memo7OnBeforePrint(Sender: TrpComponent);
begin
  // The line's remarks go under the description. They are data, so they are appended as an
  // expression that reads the field: the expansion inserts their text as stored and never
  // reads brackets in it as expressions.
  if <Detalle."OBSERVACIONES"> <> '' then
    Memo7.Text := Memo7.Text + '[Detalle."OBSERVACIONES"]';
end;

begin
  Contador := 0;
end.
