#pragma once
// Names of the automation contract on the bus, shared by the server and its clients.

namespace fpcontract {

inline constexpr char ServiceCSFP7140[] = "FP7140.CSFP7140";
inline constexpr char FactoryCSFP7140[] = "/FP7140/CSFP7140";
inline constexpr char InterfaceICSFP7140[] = "FP7140.ICSFP7140";
inline constexpr char ServiceCSFP_KENYA[] = "FP7140.CSFP_KENYA";
inline constexpr char FactoryCSFP_KENYA[] = "/FP7140/CSFP_KENYA";
inline constexpr char InterfaceICSFP_KENYA[] = "FP7140.ICSFP_KENYA";
inline constexpr char InterfaceClassFactory[] = "FP7140.ClassFactory";
inline constexpr char ErrorUnexpected[] = "FP7140.Error.Unexpected";

// A printer call may wait for a long report; the bus must not give up before the printer.
inline constexpr int CallTimeoutMs = 180000;

} // namespace fpcontract
