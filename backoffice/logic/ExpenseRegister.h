#pragma once
// The expenses register of the back office: the list under its filters, the income and expense
// totals, the delivery lines of an expense, the paid and liability marks and deletion.

namespace backoffice {} // namespace backoffice
