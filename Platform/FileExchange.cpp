// On the desktop the record folders are the disk's own: nothing to exchange.
#include "Platform/FileExchange.h"

namespace platform {

bool canExchangeFiles() {
    return false;
}

bool offerDownload(const std::string&, const std::string&) {
    return false;
}

bool pickFiles(const std::string&, size_t, FilePicked) {
    return false;
}

}  // namespace platform
