// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/echange.h"

#include "print/issue.h"

#include <algorithm>

#include <poll.h>
#include <sys/socket.h>

namespace impression {

Service::Service(const Bornes &bornes) : m_bornes(bornes)
{
    // A queue that asks for a password refuses the job instead of asking on a terminal
    // that the user does not see.
    cups().setPasswordCB2(
        [](const char *, http_t *, const char *, const char *, void *) -> const char * { return nullptr; }, nullptr);
    const auto debut = Horloge::now();
    m_depuis.store(debut.time_since_epoch().count());
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::min<Horloge::duration>(Silence, m_bornes.limite - debut));
    if (reste.count() <= 0 || m_bornes.annulee()) {
        m_muet.store(true);
        return;
    }
    m_http = cups().connect2(cups().server(), cups().port(), nullptr, AF_UNSPEC, cups().encryption(), 1,
                             int(reste.count()),
                             m_bornes.annulation ? reinterpret_cast<int *>(m_bornes.annulation.get()) : nullptr);
    if (m_http) {
        cups().setTimeout(m_http, 0.2, &Service::encore, this);
        // libcups asks `encore` only after 0.2 s without a byte: an answer that trickles
        // in would hold it past every limit.
        m_gardien = std::thread(&Service::garder, this, cups().getFd(m_http));
    } else
        // Turned away at once (no socket, nothing listening): there is no service to wait for.
        m_absent = !m_bornes.finies() && Horloge::now() - debut < Silence;
}

// Ends the exchange at the limit, or after `Silence` without a byte of answer. The guard
// waits on the socket beside libcups, reading nothing: every byte that comes in wakes both,
// over TCP as over a local socket, and ends the silence.
void Service::garder(int fd)
{
    using namespace std::chrono_literals;
    while (!m_fin.load()) {
        pollfd attente{fd, POLLIN | POLLRDHUP, 0};
        if (::poll(&attente, 1, 50) > 0) {
            // A closed connection is no answer; libcups finds it so on its own.
            if (!(attente.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)))
                m_depuis.store(Horloge::now().time_since_epoch().count());
            // The byte is libcups' to read: wait until it has.
            std::this_thread::sleep_for(20ms);
        }
        if (m_bornes.finies() || silence() >= Silence) {
            m_muet.store(true);
            ::shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

void Service::fermer()
{
    m_fin.store(true);
    if (m_gardien.joinable())
        m_gardien.join();
    if (m_http)
        cups().close(m_http);
    m_http = nullptr;
}

// Called by libcups after each 0.2 s without an answer: 1 waits on, 0 gives up.
int Service::encore(http_t *, void *donnees)
{
    auto *s = static_cast<Service *>(donnees);
    if (s->m_bornes.finies() || s->silence() >= Silence) {
        s->m_muet.store(true);
        return 0;
    }
    return 1;
}

} // namespace impression
