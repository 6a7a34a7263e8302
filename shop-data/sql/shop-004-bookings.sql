-- Shop database "AD.GDB", part 4: what a booking runs inside the database.
--
-- Receipt numbers from a generator.
-- A booking takes its receipt number with GEN_ID, which needs no lock and never gives a number
-- twice; a booking that is rolled back leaves a gap, which is harmless. The generator starts
-- above the highest number already stored, and a booking still checks that bound (a number
-- written by other means is never repeated).
-- This script also upgrades a database made with an earlier schema, so it may meet the
-- generator already there.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS
                    WHERE RDB$GENERATOR_NAME = 'GEN_BON_NUMBER')) THEN
        EXECUTE STATEMENT 'CREATE SEQUENCE GEN_BON_NUMBER';
END^

EXECUTE BLOCK AS
DECLARE VARIABLE TOP_NUMBER BIGINT;
DECLARE VARIABLE NEXT_NUMBER BIGINT;
BEGIN
    SELECT MAX(BON_NUMBER) FROM RETAILS INTO :TOP_NUMBER;
    NEXT_NUMBER = GEN_ID(GEN_BON_NUMBER, 0);
    IF (TOP_NUMBER IS NOT NULL AND TOP_NUMBER > NEXT_NUMBER) THEN
        NEXT_NUMBER = GEN_ID(GEN_BON_NUMBER, TOP_NUMBER - NEXT_NUMBER);
END^

-- A move of an article's stock, as one booking statement calls it for each article: the stock
-- row by a relative update (created with the change when the article has none), then the
-- article's row of the period's movement sheet (created with HAVE = the stock before the move).
-- The stock row is locked first (or, while there is none, the catalogue row), so two bookings
-- of one article never both create a row and queue on that lock. An article's first row (the smallest key) is the one
-- that counts; its few rows come through the ITEM_ID index, without a sort. SHEET_COLUMN names
-- the sheet column that records the move; a typed article number (NEW_BARCODE = 0) leaves the
-- stock row's barcode as it is.
-- (Made only where it is missing: an upgrade meets it in use by the tills otherwise.)
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$PROCEDURES
                    WHERE RDB$PROCEDURE_NAME = 'MOVE_STOCK')) THEN
        EXECUTE STATEMENT '
CREATE PROCEDURE MOVE_STOCK (
    ITEM_KEY INTEGER,
    CODE VARCHAR(30),
    ARTICLE_NUMBER VARCHAR(32),
    TITLE VARCHAR(30),
    DESCRIPTION VARCHAR(62),
    CHANGE NUMERIC(18,3),
    SHEET_COLUMN VARCHAR(10),
    RECORDED NUMERIC(18,3),
    NEW_BARCODE SMALLINT,
    MOVE_DATE DATE)
AS
DECLARE VARIABLE STOCK_ID INTEGER;
DECLARE VARIABLE STOCK_BEFORE NUMERIC(18,3);
DECLARE VARIABLE SHEET_ID INTEGER;
DECLARE VARIABLE ROW_ID INTEGER;
DECLARE VARIABLE LOCKED_ITEM INTEGER;
DECLARE VARIABLE ITEM_KEY_TEXT VARCHAR(20);
BEGIN
    -- Each row is locked before it is changed: a lock that had to wait for another booking
    -- takes the row as that booking committed it (where an update would fail with a conflict
    -- and have to be repeated), or finds it gone (a day closure archived the sheet meanwhile).
    FOR SELECT ID FROM AVAIBILITYES WHERE ITEM_ID = :ITEM_KEY INTO :ROW_ID DO
        IF (STOCK_ID IS NULL OR ROW_ID < STOCK_ID) THEN STOCK_ID = ROW_ID;
    IF (STOCK_ID IS NOT NULL) THEN
    BEGIN
        ROW_ID = NULL;
        SELECT ID FROM AVAIBILITYES WHERE ID = :STOCK_ID WITH LOCK INTO :ROW_ID;
        STOCK_ID = ROW_ID;
    END
    IF (STOCK_ID IS NULL) THEN
    BEGIN
        SELECT ID FROM ITEMS WHERE ID = :ITEM_KEY WITH LOCK INTO :LOCKED_ITEM;
        FOR SELECT ID FROM AVAIBILITYES WHERE ITEM_ID = :ITEM_KEY INTO :ROW_ID DO
            IF (STOCK_ID IS NULL OR ROW_ID < STOCK_ID) THEN STOCK_ID = ROW_ID;
    END
    IF (STOCK_ID IS NULL) THEN
    BEGIN
        EXECUTE PROCEDURE AVAIBILITYES_I (0, :CODE, LEFT(:ARTICLE_NUMBER, 30), :CHANGE, 0)
            RETURNING_VALUES :STOCK_ID;
        UPDATE AVAIBILITYES SET ITEM_ID = :ITEM_KEY WHERE ID = :STOCK_ID;
    END
    ELSE
        UPDATE AVAIBILITYES SET BARCODE = IIF(:NEW_BARCODE = 1, :CODE, BARCODE),
            ARTNUM = LEFT(:ARTICLE_NUMBER, 30), ITEM_ID = :ITEM_KEY,
            COL = COALESCE(COL, 0) + :CHANGE
        WHERE ID = :STOCK_ID
        RETURNING OLD.COL INTO :STOCK_BEFORE;

    ITEM_KEY_TEXT = ITEM_KEY;
    FOR SELECT ID FROM AVAILABILITY_TEMP WHERE ITEM_ID = :ITEM_KEY_TEXT INTO :ROW_ID DO
        IF (SHEET_ID IS NULL OR ROW_ID < SHEET_ID) THEN SHEET_ID = ROW_ID;
    IF (SHEET_ID IS NOT NULL) THEN
    BEGIN
        ROW_ID = NULL;
        SELECT ID FROM AVAILABILITY_TEMP WHERE ID = :SHEET_ID WITH LOCK INTO :ROW_ID;
        SHEET_ID = ROW_ID;
    END
    IF (SHEET_ID IS NOT NULL) THEN
        UPDATE AVAILABILITY_TEMP SET
            INCOMM = IIF(:SHEET_COLUMN = ''INCOMM'', COALESCE(INCOMM, 0) + :RECORDED, INCOMM),
            OUTGOING = IIF(:SHEET_COLUMN = ''OUTGOING'', COALESCE(OUTGOING, 0) + :RECORDED,
                           OUTGOING),
            BROKE = IIF(:SHEET_COLUMN = ''BROKE'', COALESCE(BROKE, 0) + :RECORDED, BROKE),
            PAYED = IIF(:SHEET_COLUMN = ''PAYED'', COALESCE(PAYED, 0) + :RECORDED, PAYED),
            SOLDED = IIF(:SHEET_COLUMN = ''SOLDED'', COALESCE(SOLDED, 0) + :RECORDED, SOLDED),
            PERSONAL = IIF(:SHEET_COLUMN = ''PERSONAL'', COALESCE(PERSONAL, 0) + :RECORDED,
                           PERSONAL),
            REMIND = COALESCE(REMIND, 0) + :CHANGE
        WHERE ID = :SHEET_ID;
    ELSE
        INSERT INTO AVAILABILITY_TEMP (ADATE, BARCODE, TITLE, DESCRIPTION, HAVE, INCOMM,
            OUTGOING, BROKE, PAYED, SOLDED, PERSONAL, REMIND, INOMM, ARTNUM, ITEM_ID)
        VALUES (:MOVE_DATE, :CODE, :TITLE, :DESCRIPTION, COALESCE(:STOCK_BEFORE, 0),
            IIF(:SHEET_COLUMN = ''INCOMM'', :RECORDED, 0),
            IIF(:SHEET_COLUMN = ''OUTGOING'', :RECORDED, 0),
            IIF(:SHEET_COLUMN = ''BROKE'', :RECORDED, 0),
            IIF(:SHEET_COLUMN = ''PAYED'', :RECORDED, 0),
            IIF(:SHEET_COLUMN = ''SOLDED'', :RECORDED, 0),
            IIF(:SHEET_COLUMN = ''PERSONAL'', :RECORDED, 0),
            COALESCE(:STOCK_BEFORE, 0) + :CHANGE, 0, :ARTICLE_NUMBER, :ITEM_KEY_TEXT);
END';
END^

SET TERM ; ^
