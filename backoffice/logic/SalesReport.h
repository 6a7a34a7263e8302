#pragma once
// (being written)

namespace backoffice {} // namespace backoffice
