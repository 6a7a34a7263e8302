-- Shop database "AD.GDB", part 1: the tables.
-- The database is created with the default character set WIN1251 and SQL dialect 3, so every
-- text column below stores code page 1251. Names are the ones every statement of both programs
-- uses, including the historical spellings (AVAIBILITYES, OUTCOING, INOMM, RADE_NAME, SUPLYDATE,
-- SUPPLYYITEM, OFICENAME, CONSUMATION, HOWER_REPORT_TEMP, HOUER_TEMP): do not "correct" them.

-- The article catalogue.
CREATE TABLE ITEMS (
    ID                    INTEGER NOT NULL,
    BARCODE               VARCHAR(20),
    ARTICUL               VARCHAR(32),
    GRP_NUM               VARCHAR(10),
    GRP_NAME              VARCHAR(37),
    INVOICE               CHAR(1),
    NUM                   INTEGER,
    ITEM                  VARCHAR(30),
    UPPERCASE_NAME        VARCHAR(30),
    DESCRIPTION           VARCHAR(62),
    UPPERCASE_DESCRIPTION VARCHAR(60),
    REPORT_ID             INTEGER,
    TILL                  INTEGER,
    MAGAZIN_ID            INTEGER,
    OPERATOR_ID           INTEGER,
    PRICE                 NUMERIC(9,3),
    BUY_PRICE             NUMERIC(18,3),
    PREFERENCE            NUMERIC(18,2),
    RETAIL_COL            NUMERIC(18,3),
    ITEM_HAVE             NUMERIC(18,3),
    MINSTORE              NUMERIC(18,3),
    APPLICABILITY_COL     NUMERIC(18,3),
    CONSTRAINT PK_ITEMS PRIMARY KEY (ID)
);

-- The running stock, one row per article.
CREATE TABLE AVAIBILITYES (
    ID         INTEGER NOT NULL,
    BARCODE    VARCHAR(30),
    ARTNUM     VARCHAR(30),
    COL        NUMERIC(18,3),
    TILL       INTEGER,
    MAGAZIN_ID INTEGER,
    ITEM_ID    INTEGER,
    CONSTRAINT PK_AVAIBILITYES PRIMARY KEY (ID)
);

-- Movements of each article since the last day closure.
CREATE TABLE AVAILABILITY_TEMP (
    ID          INTEGER NOT NULL,
    ADATE       DATE,
    BARCODE     VARCHAR(30),
    TITLE       VARCHAR(30),
    DESCRIPTION VARCHAR(62),
    TILL        INTEGER,
    MAGAZIN_ID  INTEGER,
    HAVE        NUMERIC(18,3),
    INCOMM      NUMERIC(18,3),
    OUTGOING    NUMERIC(18,3),
    TAKENAME    VARCHAR(30),
    BROKE       NUMERIC(18,3),
    PAYED       NUMERIC(18,3),
    SOLDED      NUMERIC(18,3),
    PERSONAL    NUMERIC(18,3),
    REMIND      NUMERIC(18,3),
    INOMM       NUMERIC(18,3),
    NUM         INTEGER,
    MONEY       NUMERIC(18,2),
    ARTNUM      VARCHAR(32),
    ITEM_ID     VARCHAR(20),
    CONSTRAINT PK_AVAILABILITY_TEMP PRIMARY KEY (ID)
);

-- History of AVAILABILITY_TEMP, one row per article per closed day.
CREATE TABLE AVAILABILITY_REPORT (
    ID          INTEGER,
    ADATE       DATE,
    BARCODE     VARCHAR(30),
    TITLE       VARCHAR(30),
    DESCRIPTION VARCHAR(62),
    HAVE        NUMERIC(18,3),
    INCOMM      NUMERIC(18,3),
    OUTCOING    NUMERIC(18,3),
    TAKENAME    VARCHAR(30),
    BROKE       NUMERIC(18,3),
    PAYED       NUMERIC(18,3),
    SOLDED      NUMERIC(18,3),
    PERSONAL    NUMERIC(18,3),
    REMIND      NUMERIC(18,3),
    NUM         INTEGER,
    MONEY       NUMERIC(18,2),
    ARTNUM      VARCHAR(32),
    ITEM_ID     INTEGER,
    MAGAZIN_ID  INTEGER,
    TILL        INTEGER,
    DAYNIGHT    INTEGER,
    TEAMNUM     INTEGER,
    NSNAME      INTEGER,
    DDAY        INTEGER,
    DMONTH      INTEGER,
    DYEAR       INTEGER
);

-- The sales journal, one row per receipt line.
CREATE TABLE RETAILS (
    ID           INTEGER NOT NULL,
    BON_NUMBER   INTEGER,
    ADATE        DATE,
    ATIME        TIME,
    ITEM         VARCHAR(32),
    DESCRIPTION  VARCHAR(62),
    GRP_NUM      VARCHAR(10),
    PRICE        NUMERIC(18,3),
    COL          NUMERIC(18,3),
    INVOICE      CHAR(1),
    NETO_PRICE   NUMERIC(18,3),
    BRUTO        NUMERIC(18,3),
    OPERATORNAME VARCHAR(25),
    OPERATOR_ID  INTEGER,
    TOTAL_PRICE  NUMERIC(18,3),
    ARTNUM       VARCHAR(32),
    REPORT_ID    INTEGER,
    RATE         NUMERIC(18,3),
    TILL         INTEGER,
    MAGAZIN_ID   INTEGER,
    TEAM         INTEGER
);

-- The turnover record of each till working period. OPERATOR_NAME is the column behind the last
-- input of REPORTS_I.
CREATE TABLE REPORTS (
    REPORT_ID       INTEGER NOT NULL,
    R_DATE          DATE,
    R_TIME          VARCHAR(15),
    REPORT          NUMERIC(18,2),
    NONFISCALREPORT NUMERIC(18,2),
    EXPENSE         NUMERIC(18,2),
    OPERATOR_ID     INTEGER,
    TEAM            INTEGER,
    TILL            INTEGER,
    MAGAZIN_ID      INTEGER,
    FINISHED        VARCHAR(10),
    OPERATOR_NAME   VARCHAR(35),
    CONSTRAINT PK_REPORTS PRIMARY KEY (REPORT_ID)
);

-- One row per till of a shop.
CREATE TABLE TILLS (
    ID          INTEGER NOT NULL,
    PRIMARY_SUM NUMERIC(18,2),
    TILL_NUM    INTEGER,
    MAGAZIN_ID  INTEGER
);

-- Log of confirmed operator changes at the till.
CREATE TABLE OPERATOR_CHANGES (
    ID           INTEGER,
    OPERATOR_ID  INTEGER,
    OPERATORNAME VARCHAR(30),
    ADATE        DATE,
    ATIME        VARCHAR(10),
    CASH         NUMERIC(18,2),
    TILL         INTEGER,
    MAGAZIN_ID   INTEGER
);

-- The eight operator places; PASS holds the coded password.
CREATE TABLE OPERATORS (
    ID         INTEGER NOT NULL,
    NAME       VARCHAR(35),
    PASS       VARCHAR(82),
    ACCESS     INTEGER,
    PTR1       SMALLINT,
    PTR2       SMALLINT,
    PTR3       SMALLINT,
    PTR4       SMALLINT,
    PTR5       SMALLINT,
    PTR6       SMALLINT,
    PTR7       SMALLINT,
    PTR8       SMALLINT,
    PTR9       SMALLINT,
    PTR10      SMALLINT,
    PTR11      SMALLINT,
    PTR12      SMALLINT,
    PTR13      SMALLINT,
    PTR14      SMALLINT,
    MAGAZIN_ID INTEGER,
    TILL       INTEGER,
    TEAM       INTEGER,
    CONSTRAINT PK_OPERATORS PRIMARY KEY (ID)
);

-- The four VAT groups А, Б, В, Г.
CREATE TABLE RATES (
    ID            INTEGER NOT NULL,
    RATE_CHAR     CHAR(1),
    RATE_SIZE     NUMERIC(18,2),
    RADE_NAME     VARCHAR(10),
    RATE_STATUS   INTEGER,
    RATE_STAT_VAR VARCHAR(8),
    CONSTRAINT PK_RATES PRIMARY KEY (ID)
);

-- Article groups.
CREATE TABLE GROUPS (
    ID          SMALLINT NOT NULL,
    GROUPNAME   VARCHAR(30),
    GROUPNUMBER CHAR(3),
    LASTNUMBER  VARCHAR(12),
    MAGAZIN_ID  INTEGER,
    TILL        INTEGER,
    CONSUMATION VARCHAR(12),
    CONSTRAINT PK_GROUPS PRIMARY KEY (ID)
);

-- Staff consumption rule and percentage.
CREATE TABLE CONSUMATION_TYPE (
    ID           SMALLINT NOT NULL,
    CONS_TYPE    INTEGER,
    PERCENT_SIZE NUMERIC(18,2),
    CONSTRAINT PK_CONSUMATION_TYPE PRIMARY KEY (ID)
);

-- Delivery lines; SUPPLYPTR <> 1 marks a pending line.
CREATE TABLE SUPPLY (
    ID                INTEGER NOT NULL,
    ITEM_ID           INTEGER,
    SUPLYDATE         DATE,
    SUPPLYTIME        VARCHAR(10),
    SUPPLYYITEM       VARCHAR(30),
    SUPPLYDESCRIPTION VARCHAR(60),
    SUPPLYBARCODE     VARCHAR(30),
    SUPPLYARTNUM      VARCHAR(30),
    SUPPLYCOL         NUMERIC(18,3),
    SUPPLYMONEY       NUMERIC(18,3),
    CASHIER_COUNT     NUMERIC(18,3),
    CASHIER_PTR       INTEGER,
    SUPPLYPTR         INTEGER,
    MIN_STORE         NUMERIC(18,3),
    APPLICABILITY     DATE,
    APPLICABILITY_COL NUMERIC(18,3),
    EXPENSE_ID        INTEGER,
    TILL              INTEGER,
    MAGAZIN_ID        INTEGER
);

-- Write-out lines; OUTPTR <> 1 marks a pending line.
CREATE TABLE WRITE_OUT (
    ID                 INTEGER,
    ITEM_ID            INTEGER,
    OUTDATE            DATE,
    OUTTIME            VARCHAR(10),
    OUTITEM            VARCHAR(30),
    OUTDESCRIPTION     VARCHAR(62),
    OUTBARCODE         VARCHAR(30),
    OUTARTNUM          VARCHAR(32),
    OUTCOL             NUMERIC(18,3),
    OUTPTR             INTEGER,
    APPLICABILITY      DATE,
    APPLICABILITY_DATE DATE,
    TILL               INTEGER,
    MAGAZIN_ID         INTEGER
);

-- Expiry dates of delivered quantities.
CREATE TABLE APPLICABILITY (
    ID                 INTEGER NOT NULL,
    ITEM_ID            INTEGER NOT NULL,
    ARTNUM             VARCHAR(20) NOT NULL,
    APPLICABILITY_DATE DATE,
    APPLICABILITY_COL  NUMERIC(18,3)
);

-- Money paid out.
CREATE TABLE EXPENSES (
    ID            INTEGER NOT NULL,
    EXPENSE_DATE  DATE,
    EXPENSE_TIME  VARCHAR(15),
    EXPENSE_SUM   NUMERIC(18,3),
    EXPENSE_DOC   VARCHAR(30),
    EXPENSE_NOTES BLOB SUB_TYPE TEXT,
    EXPENSE_TYPE  INTEGER,
    OFFICE_CODE   INTEGER,
    PAYED         INTEGER,
    OPERATORNAME  VARCHAR(30),
    REPORT_ID     INTEGER,
    TILL          INTEGER,
    MAGAZIN_ID    INTEGER
);

CREATE TABLE EXPENSE_TYPES (
    ID   INTEGER NOT NULL,
    NAME VARCHAR(40)
);

-- Suppliers and other counterparties.
CREATE TABLE CONTRAGENTS (
    ID        INTEGER NOT NULL,
    OFICENAME VARCHAR(50),
    TAXNUMBER VARCHAR(20),
    BULSTAT   VARCHAR(20),
    ADDRESS1  VARCHAR(29),
    ADDRESS2  VARCHAR(29)
);

-- Invoice customers, found by TAXNUMBER.
CREATE TABLE CLIENTS (
    ID           INTEGER,
    TAXNUMBER    VARCHAR(20),
    BULSTAT      VARCHAR(20),
    OFFICENAME   VARCHAR(60),
    RECEIVERNAME VARCHAR(60),
    ADDRESS1     VARCHAR(60),
    ADDRESS2     VARCHAR(60)
);

-- Shop databases offered by the back office's operators window.
CREATE TABLE BUILDS (
    ID            INTEGER,
    BUILD_NUMBER  INTEGER,
    SERVER_NAME   VARCHAR(60),
    DATABASE_PATH VARCHAR(255),
    USERNAME      VARCHAR(60),
    PASSWORD      VARCHAR(60)
);

-- Work tables of the back-office reports and charts. Several statements fill them by position
-- from a SELECT without a column list, so the column order is part of the contract.
-- Times converted to text carry ten-thousandths ("10:15:30.0000", 13 characters), hence the
-- widths of the text columns that first receive a time.
CREATE TABLE TEMPTABLE (
    SUMA         NUMERIC(18,3),
    ADATE        DATE,
    ATIME        VARCHAR(25),
    OPERATORNAEM VARCHAR(25)
);

CREATE TABLE HOWER_REPORT_TEMP (
    SUMA         NUMERIC(18,3),
    ADATE        DATE,
    ATIME        VARCHAR(25),
    OPERATORNAME VARCHAR(25)
);

CREATE TABLE OPERATOR_REPORT_TEMP (
    OPERATORNAME VARCHAR(25),
    ADATE        DATE,
    SUMA         NUMERIC(18,3)
);

CREATE TABLE HOUER_TEMP (
    ADATE       DATE,
    ATIME       TIME,
    TOTAL_PRICE NUMERIC(18,3),
    ARTICUL     VARCHAR(32),
    INTERVAL    VARCHAR(25)
);

CREATE TABLE ARTS_TEMP1 (
    ADATE       DATE,
    ATIME       TIME,
    TOTAL_PRICE NUMERIC(18,3),
    ARTICUL     VARCHAR(32),
    INTERVAL    VARCHAR(25),
    COL         NUMERIC(18,3)
);

CREATE TABLE ARTS_TEMP2 (
    ADATE       DATE,
    ATIME       TIME,
    TOTAL_PRICE NUMERIC(18,3),
    ARTICUL     VARCHAR(32),
    INTERVAL    VARCHAR(25),
    COL         NUMERIC(18,3)
);

CREATE TABLE OPERATORS_TEMP (
    ADATE       DATE,
    ATIME       TIME,
    TOTAL_PRICE NUMERIC(18,3),
    INTERVAL    TIME,
    OPERATOR_ID INTEGER
);

CREATE TABLE VISITS_TEMP (
    VISIT_ON    DATE,
    VISIT_CLOCK TIME,
    HUMANS      INTEGER
);
