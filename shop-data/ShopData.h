#pragma once
// What the shop-data module offers both programs:
//
//   Decimal.h          exact money and quantities, the till's roundings
//   RegionalFormats.h  dates, times and numbers as the shop writes them, whatever the locale
//   Cp1251.h           code page 1251 to and from UTF-8, capitals of shop texts
//   ConfigFiles.h      the program folder and its line-addressed .ini files
//   PasswordCoding.h   coding of stored passwords with the shop's permanent table
//   Database.h         connections, transactions, bound statements, typed columns, bookings
//                      that survive another till's locks, append through the insert procedure
//   Schema.h           the shop and administrators' databases, created from the SQL scripts
//   ShopCheck.h        consistency checks of a shop database

#include "ConfigFiles.h"
#include "Cp1251.h"
#include "Database.h"
#include "Decimal.h"
#include "PasswordCoding.h"
#include "RegionalFormats.h"
#include "Schema.h"
#include "ShopCheck.h"
