var dt: TDateTime;
begin
  dt := 1e300;
  dt := dt + 9223372036854700000.0;
end.
