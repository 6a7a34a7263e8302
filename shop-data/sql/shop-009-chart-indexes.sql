-- Shop database "AD.GDB", part 9: the index the back office's charts open on.
--
-- The charts open on the shop's last day with sales and compare the last few such days. The
-- greatest sale date is read from a descending index on the date in one step; the ascending one
-- serves only the smallest, and without this one every look-up would read the whole journal.
-- (Made only where missing.)

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_RETAILS_ADATE_DESC')) THEN
        EXECUTE STATEMENT 'CREATE DESCENDING INDEX IX_RETAILS_ADATE_DESC ON RETAILS (ADATE)';
END^

SET TERM ; ^
