' Carrier recovery: a second-order loop locks on to QPSK whose carrier is
' off by 0.002 cycles per symbol. Feedback needs one sample at a time, so
' the loop stands in a serial section.
'
Variables
  var
  27
    symbol number
      str
      n
    type
      str
      long
    initial number
      num
      0
    initial text
      str

    output of the phase detector
      str
      error
    type
      str
      double
    initial number
      num
      0
    initial text
      str

    estimate, in cycles per symbol
      str
      freq
    type
      str
      double
    initial number
      num
      0
    initial text
      str

    this symbol's step of phase
      str
      advance
    type
      str
      double
    initial number
      num
      0
    initial text
      str

    estimate, in radians
      str
      phase
    type
      str
      double
    initial number
      num
      0
    initial text
      str

    symbols in error
      str
      wrong
    type
      str
      long
    initial number
      num
      0
    initial text
      str

    for results that are not needed
      str
      spare
    type
      str
      double
    initial number
      num
      0
'
' Transmitter and channel, at one sample per symbol and Es/N0 = 20 dB.
'
Random bits
  prbs
  5
    output
      out

    length
      num
      2000
    insert an extra zero
      num
      0
    start
      num
      1
    register file
      str
      prbs23
Two bits make a symbol
  grp
  4
    output
      out

    input
      in

    bits per symbol
      num
      2
    reset
      num
      1
Symbols to points
  map
  4
    output
      out
      sent
    input
      in

    load
      num
      1
    constellation file
      str
      qpsk
The carrier's offset
  sig
  8
    output
      out

    kind
      str
      exp
    length
      num
      1000
    amplitude
      num
      1
    cycles per sample
      num
      0.002
    not used
      num
      0
    2 for I and Q
      num
      2
    reset
      num
      1
Put the signal on it
  mult
  3
    output
      out
      turning
    carrier
      in

    signal
      in
      sent
Noise
  awgn
  8
    output
      out

    length
      num
      1000
    start from the seed
      num
      1
    not used
      num
      0
    sigma
      num
      0.1
    bypass
      num
      0
    not used
      num
      0
    seed
      num
      1
Add it to the signal
  add
  3
    output
      out
      received
    noise
      in

    signal
      in
      turning
'
' The loop. A flag is on when it is exactly 1, so n resets every command
' for the first symbol.
'
Begin the serial section
  sp
  0
For each symbol
  for
  3
    counter
      cout
      n
    from
      num
      1
    to
      num
      1000
Take the next sample
  b2sp
  4
    output
      out

    block
      in
      received
    load
      num
      n
    1 at its end
      cout
      spare
Turn it back
  rtat
  4
    output
      out
      y
    input
      in

    angle
      num
      phase
    0 for backwards
      num
      0
'
' The fourth power removes the data: for a small phase error e, its Q
' part is -16 e.
'
Square
  mult
  3
    output
      out

    input
      in

    the same again
      in

Square again
  mult
  3
    output
      out

    input
      in

    the same again
      in

Phase error
  d2c
  3
    input
      in

    I
      cout
      spare
    Q
      cout
      error
'
' Loop gains of 0.05 and 0.00125 give a damping of 0.7. Both are divided
' by -16 and by 2 pi here.
'
Integral path
  intg
  4
    output
      cout
      freq
    input
      cin
      error
    gain
      num
      -0.0000125
    reset
      num
      n
Proportional path
  let
  4
    target
      cout
      advance
    left
      num
      error
    operator
      str
      *
    right
      num
      -0.0005
Their sum
  let
  4
    target
      cout
      advance
    left
      num
      advance
    operator
      str
      +
    right
      num
      freq
Oscillator
  nco
  5
    phase
      cout
      phase
    step in cycles
      cin
      advance
    0 for radians
      num
      0
    carry
      cout
      spare
    reset
      num
      n
Collect the samples
  cltd
  5
    output
      out
      locked
    input
      in
      y
    buffer size
      num
      100
    flush
      num
      0
    reset
      num
      n
Collect the estimates
  cltc
  5
    output
      out
      estimates
    input
      cin
      freq
    buffer size
      num
      100
    flush
      num
      0
    reset
      num
      n
Collect the phase errors
  cltc
  5
    output
      out
      errors
    input
      cin
      error
    buffer size
      num
      100
    flush
      num
      0
    reset
      num
      n
Next symbol
  next
  1
    counter
      cin
      n
End the serial section
  spnd
  0
'
' Results.
'
Decide on the nearest point
  mdet
  4
    output
      out

    input
      in
      locked
    load
      num
      1
    constellation file
      str
      qpsk
Mark the wrong symbols
  cmpr
  3
    output
      out

    received
      in

    sent
      in
      sent
Count them
  powr
  6
    input
      in

    0 for the sum
      num
      0
    root
      num
      0
    result
      cout
      wrong
    samples
      cout
      n
    reset
      num
      1
Report
  msg
  10
    3 for a new file
      num
      3
    file
      str
      carrier
    text
      str
      Frequency:
    value
      num
      freq
    $ for a new line
      str
      $
    text
      str
      Symbols:
    value
      num
      n
    $ for a new line
      str
      $
    text
      str
      Errors:
    value
      num
      wrong
Title
  titl
  2
    text
      str
      Before the
    text
      str
      loop
Constellation before
  pliq
  9
    input
      in
      received
    scale
      str
      fixed
    I from
      num
      -5
    I to
      num
      5
    Q from
      num
      -2
    Q to
      num
      2
    window
      num
      1
    style
      str
      points
    grid
      str
      grid
Title
  titl
  2
    text
      str
      After the
    text
      str
      loop
Constellation after
  pliq
  9
    input
      in
      locked
    scale
      str
      fixed
    I from
      num
      -5
    I to
      num
      5
    Q from
      num
      -2
    Q to
      num
      2
    window
      num
      2
    style
      str
      points
    grid
      str
      grid
Title
  titl
  4
    text
      str
      Frequency
    text
      str
      estimate,
    text
      str
      cycles per
    text
      str
      1000 symbols
Scale it for the axis
  gain
  3
    output
      out

    input
      in
      estimates
    gain
      num
      1000
Frequency estimate
  pltd
  11
    input
      in

    format
      str
      real
    samples per symbol
      num
      1
    time of the first sample
      num
      0
    scale
      str
      fixed
    time from
      num
      0
    time to
      num
      1000
    value from
      num
      0
    value to
      num
      2.5
    window
      num
      3
    grid
      str
      grid
Title
  titl
  3
    text
      str
      Output of
    text
      str
      the phase
    text
      str
      detector
Phase detector
  pltd
  11
    input
      in
      errors
    format
      str
      real
    samples per symbol
      num
      1
    time of the first sample
      num
      0
    scale
      str
      fixed
    time from
      num
      0
    time to
      num
      1000
    value from
      num
      -10
    value to
      num
      10
    window
      num
      4
    grid
      str
      grid
