-- Shop database "AD.GDB", part 4: receipt numbers from a generator.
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

SET TERM ; ^
