// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cups/cups.h>

namespace impression {

// libcups, loaded at the first print instead of linked: linked, it and the libraries it pulls
// in would cost every start-up some ten milliseconds and 3.6 MiB.
struct Cups
{
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::cupsServer) server = nullptr;
    decltype(&::ippPort) port = nullptr;
    decltype(&::cupsEncryption) encryption = nullptr;
    decltype(&::cupsSetPasswordCB2) setPasswordCB2 = nullptr;
    decltype(&::httpConnect2) connect2 = nullptr;
    decltype(&::httpSetTimeout) setTimeout = nullptr;
    decltype(&::httpGetStatus) getStatus = nullptr;
    decltype(&::httpGetFd) getFd = nullptr;
    decltype(&::httpClose) close = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&::cupsFindDestDefault) findDestDefault = nullptr;
    decltype(&::cupsGetDestMediaByName) getDestMediaByName = nullptr;
    decltype(&::pwgMediaForPPD) mediaForPpd = nullptr;
    decltype(&::ippGetString) getString = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsCancelJob2) cancelJob2 = nullptr;
    decltype(&::ippNewRequest) newRequest = nullptr;
    decltype(&::cupsDoRequest) doRequest = nullptr;
    decltype(&::ippFindAttribute) findAttribute = nullptr;
    decltype(&::ippDelete) deleteIpp = nullptr;
    decltype(&::cupsUser) user = nullptr;
    decltype(&::cupsGetResponse) getResponse = nullptr;
    decltype(&::httpAssembleURIf) assembleUri = nullptr;
    decltype(&::ippAddString) addString = nullptr;
    decltype(&::ippAddStrings) addStrings = nullptr;
    decltype(&::ippAddInteger) addInteger = nullptr;
    decltype(&::ippAddBoolean) addBoolean = nullptr;
    decltype(&::ippGetStatusCode) getStatusCode = nullptr;
    decltype(&::ippGetInteger) getInteger = nullptr;
    decltype(&::ippGetCount) getCount = nullptr;
    decltype(&::ippFirstAttribute) firstAttribute = nullptr;
    decltype(&::ippNextAttribute) nextAttribute = nullptr;
    decltype(&::ippGetName) getName = nullptr;
    decltype(&::ippGetGroupTag) getGroupTag = nullptr;
    bool prete = false;
};

// libcups, loaded on first use; `prete` false where it or one of its functions is missing.
const Cups &cups();

} // namespace impression
