/* The long orders, generated: 000123/4712 with 70 lines (several pages, remarks of every
   kind) and 000999/9000 with 2,000 lines for the benchmarks. */

SET TERM ^ ;

/* 4712 cycles through the articles 000123 supplies. Remarks: a one-word remark every 9th
   line, a long one that wraps, an empty one, and NULL for the rest. */
EXECUTE BLOCK AS
  DECLARE i INTEGER = 0;
  DECLARE art VARCHAR(15);
  DECLARE ref VARCHAR(20);
  DECLARE precio NUMERIC(15,4);
BEGIN
  WHILE (i < 70) DO
    FOR SELECT ARTICULO, REFERENCIA, PRECIO FROM PROVEEDORESARTICULOS
         WHERE PROVEEDOR = '000123' ORDER BY REFERENCIA
        INTO :art, :ref, :precio DO
    BEGIN
      IF (i >= 70) THEN LEAVE;
      i = i + 1;
      INSERT INTO PEDIDOSDETALLE (PROVEEDOR, PEDIDO, LINEA, ARTICULO, REFERENCIA, CANTIDAD,
          PRECIO, OBSERVACIONES)
        VALUES ('000123', 4712, :i, :art, :ref,
          MOD(:i * 7, 40) + 1 + IIF(MOD(:i, 3) = 0, 0.5, 0), :precio,
          /* A CASE over literals is a CHAR as long as the longest one: trim the padding. */
          TRIM(TRAILING FROM CASE
            WHEN MOD(:i, 9) = 0 THEN 'Urgente'
            WHEN MOD(:i, 9) = 4 THEN 'Embalaje individual, con etiqueta de código de barras en cada unidad; no se aceptan sustituciones por otras marcas sin confirmación previa del departamento de compras'
            WHEN MOD(:i, 9) = 6 THEN ''
            WHEN MOD(:i, 11) = 2 THEN 'Según presupuesto nº 2024/118'
          END));
    END
END^

/* 000999 supplies every article under its own reference; about half have its own
   description as well. */
EXECUTE BLOCK AS
  DECLARE art VARCHAR(15);
  DECLARE descripcion VARCHAR(120);
  DECLARE familia CHAR(3);
  DECLARE precio NUMERIC(15,4);
BEGIN
  FOR SELECT ARTICULO, DESCRIPCION, FAMILIA, PRECIOCOMPRA FROM ARTICULOS ORDER BY ARTICULO
      INTO :art, :descripcion, :familia, :precio DO
  BEGIN
    INSERT INTO PROVEEDORESARTICULOS (PROVEEDOR, REFERENCIA, ARTICULO, PRECIO, DESCUENTO,
        PLAZOENTREGA)
      VALUES ('000999', 'DL-' || :art, :art, :precio * 0.92, 0, 7);
    IF (familia IN ('FIJ', 'HER', 'ELE')) THEN
      INSERT INTO ARTICULOSACCESOS (ID, PROVEEDOR, CODIGOADICIONAL, TIPO, ARTICULO,
          DESCRIPCION, PREDETERMINADO)
        VALUES (NEXT VALUE FOR GEN_ARTICULOSACCESOS, '000999', 'DL-' || :art, 'P', :art,
          UPPER(:descripcion), 1);
  END
END^

/* 9000: 2,000 lines cycling through the articles. */
EXECUTE BLOCK AS
  DECLARE i INTEGER = 0;
  DECLARE art VARCHAR(15);
  DECLARE ref VARCHAR(20);
  DECLARE precio NUMERIC(15,4);
BEGIN
  WHILE (i < 2000) DO
    FOR SELECT ARTICULO, REFERENCIA, PRECIO FROM PROVEEDORESARTICULOS
         WHERE PROVEEDOR = '000999' ORDER BY REFERENCIA
        INTO :art, :ref, :precio DO
    BEGIN
      IF (i >= 2000) THEN LEAVE;
      i = i + 1;
      INSERT INTO PEDIDOSDETALLE (PROVEEDOR, PEDIDO, LINEA, ARTICULO, REFERENCIA, CANTIDAD,
          PRECIO, OBSERVACIONES)
        VALUES ('000999', 9000, :i, :art, :ref, MOD(:i * 13, 250) + 1 + MOD(:i, 4) * 0.25,
          :precio,
          TRIM(TRAILING FROM CASE
            WHEN MOD(:i, 25) = 0 THEN 'Servir en palé completo'
            WHEN MOD(:i, 40) = 7 THEN 'Confirmar plazo de entrega antes de servir; si el plazo supera las dos semanas, anular la línea'
          END));
    END
END^

SET TERM ; ^

COMMIT;
