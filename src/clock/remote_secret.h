// The secret a paired phone sends with each command: 128 bits from the
// system's cryptographic generator, made once per run (or anew on "Nieuwe
// code"), shown only in the network dialog, and saved nowhere but in the
// record of a running session, so a resumed evening keeps its phone.
#pragma once

#include <string>

// Makes a new secret and tells the server at once: every phone paired with
// the old one loses control. False, with no secret and control off, when the
// system gives no random bytes (said in a box).
bool renew_remote_secret();

// Whether text has the form of a secret: 32 lowercase hex digits.
bool is_remote_secret(const std::string& text);

// Tells the server what holds now: control on only when the script or the
// dialog allows it, the page is on and a secret exists (one is made when
// control is allowed and none exists yet).
void apply_remote();

// The link that pairs a phone, for the page at address:port; empty without a secret.
// http://address:port/#bediening=<secret>
std::string remote_link(const char* address, int port);
