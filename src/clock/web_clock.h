// The clock on the network: what the face shows, published to the page server
// after each command and step of the clock, the server started and stopped as
// the script and the network dialog ask, and the signals the page may sound.
#pragma once

#include "core/port_number.h"
#include "core/web_snapshot.h"

// The ports a WEB line and the dialog accept, and the one offered first.
constexpr int WEB_PORT_MIN = PORT_NUMBER_MIN;
constexpr int WEB_PORT_MAX = PORT_NUMBER_MAX;
constexpr int WEB_DEFAULT_PORT = 8080;

// What the face shows now, as the page shows it: the face text, its colours,
// the round, the time its phase ends, idle, running or paused, the last
// signal, and the files of the five slots that lie in the working folder and
// are sound files by name (the server reads a file only when its first bytes
// are a sound's); and where the evening is: the words under the digits, the
// expected end of the evening and of each of its rounds.
WebSnapshot face_snapshot(int second_of_day);

// Hands the server the face when the page is on and the face has changed.
void publish_face();

// Turns the page on at port or, for 0, off; a port in use is said in a box and
// the clock goes on without the page. The server is told about control from
// a phone again, which is on only while the page is.
void set_web_port(int port);

// The network dialog's choice: the page at port (0: off), control from a
// phone allowed or not; the server is told once.
void set_web_setting(int port, bool remote);

// A WEB line (remote: it ends in BEDIENING): acts only when it asks for
// something else than was asked last, so a session's reload neither restarts
// the page nor repeats a message.
void apply_web_line(int port, bool remote);


