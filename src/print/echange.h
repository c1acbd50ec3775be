// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "print/libcups.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace impression {

using Horloge = std::chrono::steady_clock;

// What bounds a worker: the end of its exchange, the window's cancel flag, and the end of the
// whole print, which the requests that follow a lost answer or a print given up keep to. libcups
// reads the flag through an int pointer while connecting; std::atomic_int is lock-free and
// laid out as an int.
struct Bornes
{
    Horloge::time_point limite;
    std::shared_ptr<std::atomic_int> annulation;
    Horloge::time_point fin = limite;
    bool annulee() const { return annulation && annulation->load() != 0; }
    bool finies() const { return annulee() || Horloge::now() >= limite; }
};

// One connection to the print service, on the worker's thread, whose every wait is bounded:
// a request left unanswered for `Silence` fails, and so does every request once the print is
// given up or its limit reached. libcups keeps its server, its last error and its password
// callback per thread, and each worker is a thread of its own: CUPS_SERVER is read afresh.
class Service
{
public:
    explicit Service(const Bornes &bornes);
    ~Service() { fermer(); }
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    void fermer();
    // The connection for one request: its silence counts from now.
    http_t *requete()
    {
        m_depuis.store(Horloge::now().time_since_epoch().count());
        return m_http;
    }
    bool connectee() const { return m_http; }
    // The service did not answer in time, or the print was given up.
    bool muet() const { return !m_http || m_muet || m_bornes.finies(); }
    // No print service runs where libcups looks for it.
    bool absent() const { return m_absent; }
    // The service answered the last request with an HTTP error: it is no print server, or
    // not one that takes this request.
    bool enErreur() const { return m_http && cups().getStatus(m_http) >= HTTP_STATUS_BAD_REQUEST; }

private:
    static int encore(http_t *, void *donnees);
    void garder(int fd);
    // How long since the request was sent, or since its answer's last byte.
    Horloge::duration silence() const
    {
        return Horloge::now() - Horloge::time_point(Horloge::duration(m_depuis.load()));
    }

    Bornes m_bornes;
    http_t *m_http = nullptr;
    // Shared with the guard: the start of the current silence, and whether it gave up.
    std::atomic<Horloge::rep> m_depuis = 0;
    std::atomic_bool m_muet = false;
    bool m_absent = false;
    std::atomic_bool m_fin = false;
    std::thread m_gardien;
};

} // namespace impression
