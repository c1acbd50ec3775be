// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/libcups.h"

#include <QLibrary>

#include <type_traits>

namespace impression {

// Loads the CUPS client library at run time and hands out one shared table of its functions. The
// first call opens the library and looks up each symbol by name; later calls return the same
// table. Callers must test `prete` before using the pointers, as the print object does before it
// starts a worker.
const Cups &cups()
{
    // Initialising a local static is thread-safe, so threads that arrive together wait for one
    // load. A failed load is kept too: it is not tried again until the program restarts.
    static const Cups c = [] {
        Cups c;
        // Version 2 makes QLibrary look for libcups.so.2 on Linux. The library stays loaded after
        // this object is destroyed, since unload() is not called, so the pointers remain valid.
        QLibrary bibliotheque(QStringLiteral("cups"), 2);
        if (!bibliotheque.load())
            return c;
        bool toutes = true;
        const auto resoudre = [&](auto &fonction, const char *nom) {
            // The cast takes the member's own declared type, and nothing checks it against the
            // library: a wrong signature in the table would compile and fail only when called.
            fonction = reinterpret_cast<std::remove_reference_t<decltype(fonction)>>(bibliotheque.resolve(nom));
            toutes = toutes && fonction;
        };
        resoudre(c.lastError, "cupsLastError");
        resoudre(c.lastErrorString, "cupsLastErrorString");
        resoudre(c.server, "cupsServer");
        resoudre(c.port, "ippPort");
        resoudre(c.encryption, "cupsEncryption");
        resoudre(c.setPasswordCB2, "cupsSetPasswordCB2");
        resoudre(c.connect2, "httpConnect2");
        resoudre(c.setTimeout, "httpSetTimeout");
        resoudre(c.getStatus, "httpGetStatus");
        resoudre(c.getFd, "httpGetFd");
        resoudre(c.close, "httpClose");
        resoudre(c.getNamedDest, "cupsGetNamedDest");
        resoudre(c.getOption, "cupsGetOption");
        resoudre(c.freeDests, "cupsFreeDests");
        resoudre(c.copyDestInfo, "cupsCopyDestInfo");
        resoudre(c.freeDestInfo, "cupsFreeDestInfo");
        resoudre(c.findDestDefault, "cupsFindDestDefault");
        resoudre(c.getDestMediaByName, "cupsGetDestMediaByName");
        resoudre(c.mediaForPpd, "pwgMediaForPPD");
        resoudre(c.getString, "ippGetString");
        resoudre(c.startDocument, "cupsStartDocument");
        resoudre(c.writeRequestData, "cupsWriteRequestData");
        resoudre(c.cancelJob2, "cupsCancelJob2");
        resoudre(c.newRequest, "ippNewRequest");
        resoudre(c.doRequest, "cupsDoRequest");
        resoudre(c.findAttribute, "ippFindAttribute");
        resoudre(c.deleteIpp, "ippDelete");
        resoudre(c.user, "cupsUser");
        resoudre(c.getResponse, "cupsGetResponse");
        resoudre(c.assembleUri, "httpAssembleURIf");
        resoudre(c.addString, "ippAddString");
        resoudre(c.addStrings, "ippAddStrings");
        resoudre(c.addInteger, "ippAddInteger");
        resoudre(c.addBoolean, "ippAddBoolean");
        resoudre(c.getStatusCode, "ippGetStatusCode");
        resoudre(c.getInteger, "ippGetInteger");
        resoudre(c.getCount, "ippGetCount");
        resoudre(c.firstAttribute, "ippFirstAttribute");
        resoudre(c.nextAttribute, "ippNextAttribute");
        resoudre(c.getName, "ippGetName");
        resoudre(c.getGroupTag, "ippGetGroupTag");
        // One missing symbol is enough to make this false, even if the others were found; printing
        // then ends as if there were no service.
        c.prete = toutes;
        return c;
    }();
    return c;
}

} // namespace impression
