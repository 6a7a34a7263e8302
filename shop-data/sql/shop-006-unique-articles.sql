-- Shop database "AD.GDB", part 6: barcodes unique among articles.
--
-- A till registering a new article and the back office saving a barcode at the same moment
-- both check the catalogue first, under the first group's row lock that every registration
-- takes; the index makes the engine refuse the second of two equal barcodes even from a writer
-- that does not take that lock. Articles without a barcode are many, so only barcodes that are
-- set count. (Article numbers are kept unique by the same checks under the same lock: shops of
-- older versions hold articles sharing one number, and a row appended through ITEMS_I has an
-- empty number until it is filled in, so an index cannot hold them.)
--
-- An older database may already hold two articles with one barcode: then the index is left out
-- (the programs' checks still hold) instead of failing the upgrade. (Made only where it is
-- missing.)

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'ITEMS_BARCODE_UNIQUE')
        AND NOT EXISTS (SELECT BARCODE FROM ITEMS WHERE BARCODE <> ''
                        GROUP BY BARCODE HAVING COUNT(*) > 1)) THEN
        EXECUTE STATEMENT 'CREATE UNIQUE INDEX ITEMS_BARCODE_UNIQUE ON ITEMS '
            || 'COMPUTED BY (NULLIF(BARCODE, ''''))';
END^

SET TERM ; ^
