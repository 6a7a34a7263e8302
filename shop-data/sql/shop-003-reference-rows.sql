-- Shop database "AD.GDB", part 3: the rows both programs expect and never insert themselves.

-- The four VAT groups of the fiscal printer, A B C D, stored under the Cyrillic capitals
-- А Б В Г (code page 1251 bytes 0xC0..0xC3). Group В (fuel) is off until a shop needs it.
INSERT INTO RATES (ID, RATE_CHAR, RATE_SIZE, RADE_NAME, RATE_STATUS, RATE_STAT_VAR)
    VALUES (1, 'А', 0.00, 'ДДС А', 1, 'Вкл');
INSERT INTO RATES (ID, RATE_CHAR, RATE_SIZE, RADE_NAME, RATE_STATUS, RATE_STAT_VAR)
    VALUES (2, 'Б', 20.00, 'ДДС Б', 1, 'Вкл');
INSERT INTO RATES (ID, RATE_CHAR, RATE_SIZE, RADE_NAME, RATE_STATUS, RATE_STAT_VAR)
    VALUES (3, 'В', 20.00, 'ДДС В', 0, 'Изкл');
INSERT INTO RATES (ID, RATE_CHAR, RATE_SIZE, RADE_NAME, RATE_STATUS, RATE_STAT_VAR)
    VALUES (4, 'Г', 9.00, 'ДДС Г', 1, 'Вкл');

-- The eight operator places, one per operator slot of the fiscal printer; a free place has an
-- empty name and no rights.
INSERT INTO OPERATORS (ID, NAME, PASS) VALUES (1, '', '');
INSERT INTO OPERATORS (ID, NAME, PASS) VALUES (2, '', '');
INSERT INTO OPERATORS (ID, NAME, PASS) VALUES (3, '', '');
INSERT INTO OPERATORS (ID, NAME, PASS) VALUES (4, '', '');
INSERT INTO OPERATORS (ID, NAME, PASS) VALUES (5, '', '');
INSERT INTO OPERATORS (ID, NAME, PASS) VALUES (6, '', '');
INSERT INTO OPERATORS (ID, NAME, PASS) VALUES (7, '', '');
INSERT INTO OPERATORS (ID, NAME, PASS) VALUES (8, '', '');

-- Staff consumption: rule 1, at selling prices.
INSERT INTO CONSUMATION_TYPE (ID, CONS_TYPE, PERCENT_SIZE) VALUES (1, 1, 0.00);

-- Kinds of expenses: 1 pays a delivery of goods.
INSERT INTO EXPENSE_TYPES (ID, NAME) VALUES (1, 'Доставка на стока');
INSERT INTO EXPENSE_TYPES (ID, NAME) VALUES (2, 'Други разходи');

-- Group 1 is preselected by the delivery window; its first automatic article number is 100001.
INSERT INTO GROUPS (ID, GROUPNAME, GROUPNUMBER, LASTNUMBER, CONSUMATION)
    VALUES (1, 'Общи стоки', '001', '100000', '1');

-- The rows above carry explicit keys: move the generators past them.
SET GENERATOR GEN_RATES_ID TO 4;
SET GENERATOR GEN_OPERATORS_ID TO 8;
SET GENERATOR GEN_CONSUMATION_TYPE_ID TO 1;
SET GENERATOR GEN_EXPENSE_TYPES_ID TO 2;
SET GENERATOR GEN_GROUPS_ID TO 1;
