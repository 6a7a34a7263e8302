/*
 * Holds the firmware type and the printer model as atomics with relaxed order, since each is a
 * lone value, and keeps the message handler behind a mutex.
 */
#include "ServerSettings.h"

#include "ServerLog.h"

#include <mutex>
#include <string>

namespace fp {

namespace {
std::atomic<int> firmwareType{FirmwareBulgarian};
std::atomic<int> printerModel{PrinterDesk};
std::mutex handlerMutex;
std::function<void(std::string_view)> messageHandler;
} // namespace

int FirmwareType() {
    return firmwareType.load(std::memory_order_relaxed);
}
void SetFirmwareType(int value) {
    firmwareType.store(value, std::memory_order_relaxed);
}
int PrinterModel() {
    return printerModel.load(std::memory_order_relaxed);
}
void SetPrinterModel(int value) {
    printerModel.store(value, std::memory_order_relaxed);
}

void ShowServerMessage(std::string_view text) {
    std::function<void(std::string_view)> handler;
    {
        std::lock_guard lock(handlerMutex);
        // The handler is copied under the lock and called after the lock is released, so a handler
        // that itself calls SetServerMessageHandler does not deadlock.
        handler = messageHandler;
    }
    if (handler)
        handler(text);
    else
        WriteLog(std::string("Message: ") + std::string(text));
}

void SetServerMessageHandler(std::function<void(std::string_view)> handler) {
    std::lock_guard lock(handlerMutex);
    messageHandler = std::move(handler);
}

} // namespace fp
