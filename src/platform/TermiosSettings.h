#pragma once
// The profile's line settings expressed in termios flags, apart from any device so they can be
// checked directly (a pseudo-terminal forces 8 bits without parity and hides half of them).

#include <termios.h>

#include <cstdint>

// speed_t for 2400, 4800, 9600, 19200 and the usual higher rates; false for any other rate.
bool SpeedCodeForBaud(std::uint32_t baud, speed_t& code);
// The rate a speed code stands for, 0 when it is none of the above.
std::uint32_t BaudForSpeedCode(speed_t code);

// parity 0 none, 1 odd, 2 even; byteSize 5..8; stopBits 0 one, 1 one and a half (two), 2 two.
// False, and `tio` untouched, for values outside those.
bool ApplyLineControl(termios& tio, int parity, int byteSize, int stopBits);

// flags bit 1: CTS/RTS handshake, bit 4: XON/XOFF both ways with the given characters. Bit 0
// (DSR/DTR handshake) has no termios form; the device only raises DTR.
void ApplyFlowControl(termios& tio, std::uint32_t flags, char xonChar, char xoffChar);

// Raw bytes, receiver on, modem status ignored; VMIN 1 / VTIME 0 so that with O_NONBLOCK an
// empty queue reads as EAGAIN and a read of 0 bytes means the device hung up.
void ApplyRawMode(termios& tio);
