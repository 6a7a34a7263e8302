#pragma once
// The texts of the shared logic, in one place, exactly as the users know them.

namespace shoplogic::text {

// The printer client: shown when there is no automation object or the server said nothing.
inline constexpr const char* ServerNotAssigned = "Server not assigned!";

// What the printer server says, compared literally.
inline constexpr const char* OutOfPaper = "The printer is out of paper!";
inline constexpr const char* ErrorReadingByte = "Error reading byte.";

// The caption of the till's message about a quantity or an amount it cannot take (not enough
// stock for a write-out, not enough cash for a purchase, an article's stock shown).
inline constexpr const char* Message4Caption = "ТАВРЕН [ Съобщение 4 ]";

} // namespace shoplogic::text
