// Event handlers of the purchase-order template by date.
var
  Contador: Integer;  // order lines printed since the last reset, shown by the totals line

procedure DetailData1OnBeforePrint(Sender: TrpComponent);
begin
  Contador := Contador + 1;
end;

procedure MasterData1OnBeforePrint(Sender: TrpComponent);
begin
  // Each order of the day ends with the count of its own lines.
  Contador := 0;
end;

procedure DireccionProveedorOnBeforePrint(Sender: TrpComponent);
var
  v: String;
begin
  // Name, company name, street, postcode and town, province: one line each, none empty.
  DireccionProveedor.Text := <CabeceraFecha."NOMBRE">;
  if (<CabeceraFecha."NOMBRE"> <> <CabeceraFecha."RAZONSOCIAL">) and (<CabeceraFecha."RAZONSOCIAL"> <> '') then
    DireccionProveedor.Text := DireccionProveedor.Text + <CabeceraFecha."RAZONSOCIAL">;
  v := '';
  if <CabeceraFecha."DOMICILIO"> <> '' then
  begin
    v := <CabeceraFecha."DOMICILIO">;
    if <CabeceraFecha."SIGLA"> <> '' then
      v := <CabeceraFecha."SIGLA"> + ' ' + v;
    if <CabeceraFecha."NUMERO"> <> 0 then
      v := v + ' Nº ' + IntToStr(<CabeceraFecha."NUMERO">);
    if <CabeceraFecha."ESCALERA"> <> '' then
      v := v + ', ' + <CabeceraFecha."ESCALERA">;
    if <CabeceraFecha."PISO"> <> '' then
      v := v + ', ' + <CabeceraFecha."PISO"> + 'º';
    if <CabeceraFecha."PUERTA"> <> '' then
      v := v + ' ' + <CabeceraFecha."PUERTA">;
    if <CabeceraFecha."MANO"> <> '' then
      v := v + ', ' + <CabeceraFecha."MANO">;
  end;
  DireccionProveedor.Text := DireccionProveedor.Text + Trim(v);
  v := <CabeceraFecha."POBLACION">;
  if <CabeceraFecha."CODIGOPOSTAL"> <> '' then
    v := <CabeceraFecha."CODIGOPOSTAL"> + '  ' + v;
  DireccionProveedor.Text := DireccionProveedor.Text + Trim(v);
  DireccionProveedor.Text := DireccionProveedor.Text + <CabeceraFecha."PROVINCIA">;
end;

procedure Memo4OnBeforePrint(Sender: TrpComponent);
begin
  // The supplier's reference only where it differs from our article code.
  if <DetalleFecha."ARTICULO"> = <DetalleFecha."REFERENCIA"> then
    Memo4.Visible := False
  else
    Memo4.Visible := True;
end;

procedure Memo7OnBeforePrint(Sender: TrpComponent);
begin
  // The line's remarks go under the description. They are data, so they are appended as an
  // expression that reads the field: the expansion inserts their text as stored and never
  // reads brackets in it as expressions.
  if <DetalleFecha."OBSERVACIONES"> <> '' then
    Memo7.Text := Memo7.Text + '[DetalleFecha."OBSERVACIONES"]';
end;

begin
  Contador := 0;
end.
