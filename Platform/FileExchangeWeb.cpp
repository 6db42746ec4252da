// Downloads and the file chooser of the page, for the records in the browser's
// storage. The page's own code runs on the browser's main thread, as the game's
// frame loop does, so a picked file reaches the game between two frames.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "Platform/FileExchange.h"

namespace {

platform::FilePicked& PendingRequest() {
    static platform::FilePicked picked;
    return picked;
}

}  // namespace

// The bodies below are JavaScript.
// clang-format off
// A copy of the bytes into a Blob (the game's memory is shared with the engine's
// threads, and a Blob takes no view of shared memory), offered through a link.
EM_JS(int, zeroduz_offer_download, (const char* name, const uint8_t* bytes, int size), {
    try {
        var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'application/octet-stream'});
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = UTF8ToString(name);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
        return 1;
    } catch (e) {
        console.error('zeroduz: download failed', e);
        return 0;
    }
});

// An <input type=file> of the page (id "zeroduz-import", for the page's tests);
// each file chosen is read and handed to zeroduz_file_picked.
EM_JS(int, zeroduz_open_file_chooser, (const char* accept, double maxBytes), {
    var old = document.getElementById('zeroduz-import');
    if (old) old.remove();
    var input = document.createElement('input');
    input.type = 'file';
    input.id = 'zeroduz-import';
    input.multiple = true;
    input.accept = UTF8ToString(accept);
    input.style.display = 'none';
    function hand(name, data, tooLarge) {
        var size = data ? data.length : 0;
        var at = _malloc(Math.max(1, size));
        if (data) HEAPU8.set(data, at);
        Module.ccall('zeroduz_file_picked', null, ['string', 'number', 'number', 'number'],
                     [name, at, size, tooLarge ? 1 : 0]);
        _free(at);
    }
    input.addEventListener('change', function () {
        Array.prototype.forEach.call(input.files, function (file) {
            if (file.size > maxBytes) { hand(file.name, null, true); return; }
            file.arrayBuffer().then(function (buffer) { hand(file.name, new Uint8Array(buffer), false); },
                                    function (e) { console.error('zeroduz: file not read', e); });
        });
        input.remove();
    });
    document.body.appendChild(input);
    input.click();
    return 1;
});

// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void zeroduz_file_picked(const char* name, const uint8_t* bytes, int size,
                                                         int tooLarge) {
    platform::PickedFile file;
    file.name = name;
    file.tooLarge = tooLarge != 0;
    if (!file.tooLarge) file.bytes.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    if (PendingRequest()) PendingRequest()(file);
}

namespace platform {

bool canExchangeFiles() {
    return true;
}

bool offerDownload(const std::string& name, const std::string& bytes) {
    return zeroduz_offer_download(name.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                                  static_cast<int>(bytes.size())) != 0;
}

bool pickFiles(const std::string& accept, size_t maxBytes, FilePicked picked) {
    PendingRequest() = std::move(picked);
    return zeroduz_open_file_chooser(accept.c_str(), static_cast<double>(maxBytes)) != 0;
}

}  // namespace platform
