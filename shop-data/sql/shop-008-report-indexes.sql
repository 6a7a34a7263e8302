-- Shop database "AD.GDB", part 8: the indexes of the back office's reports.
--
-- The sales report lists the lines of an article, of a group's articles or of an operator over a
-- range of dates; the sales journal grows by thousands of lines a day, and with the date alone
-- the engine reads every line of the range to find the few asked for. The report names the
-- operator by the name each line keeps; the operator's number serves the lists by operator
-- place. The stock and sales reports filter the catalogue by group name. The sales report
-- lists the journal by date, time and line: walked through its index, a year of sales shows its
-- first screen (and any later one) without sorting the year first. (Made only where missing.)

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_RETAILS_ARTNUM_ADATE')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IX_RETAILS_ARTNUM_ADATE ON RETAILS (ARTNUM, ADATE)';
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES
                    WHERE RDB$INDEX_NAME = 'IX_RETAILS_OPERATOR_ID_ADATE')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IX_RETAILS_OPERATOR_ID_ADATE ON RETAILS (OPERATOR_ID, ADATE)';
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES
                    WHERE RDB$INDEX_NAME = 'IX_RETAILS_OPERATORNAME_ADATE')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IX_RETAILS_OPERATORNAME_ADATE ON RETAILS '
            || '(OPERATORNAME, ADATE)';
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES
                    WHERE RDB$INDEX_NAME = 'IX_RETAILS_ADATE_ATIME_ID')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IX_RETAILS_ADATE_ATIME_ID ON RETAILS (ADATE, ATIME, ID)';
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_ITEMS_GRP_NAME')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IX_ITEMS_GRP_NAME ON ITEMS (GRP_NAME)';
END^

SET TERM ; ^
