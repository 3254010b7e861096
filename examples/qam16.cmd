' 16-QAM in white Gaussian noise: the counted bit error rate over the
' theoretical curve.
'
' A command is a title, a mnemonic and a count, then three lines for each
' parameter: description, type and value. An array without a name goes
' straight on to the next command (see docs/lists.md).
'
Variables
  var
  27
    Eb/N0 in dB
      str
      ebn0
    type
      str
      double
    initial number
      num
      0
    initial text
      str

    block number
      str
      block
    type
      str
      integer
    initial number
      num
      0
    initial text
      str

    1 in the first pass of a loop
      str
      first
    type
      str
      integer
    initial number
      num
      1
    initial text
      str

    noise deviation in I and in Q
      str
      sigma
    type
      str
      double
    initial number
      num
      0
    initial text
      str

    bits in error
      str
      errors
    type
      str
      long
    initial number
      num
      0
    initial text
      str

    bits sent
      str
      sent
    type
      str
      long
    initial number
      num
      0
    initial text
      str

    their ratio
      str
      rate
    type
      str
      single
    initial number
      num
      0
'
' Send 500 blocks of 4096 bits at each Eb/N0. A flag is on when it is
' exactly 1, so the block number makes every command start afresh in the
' first block and go on in the others. Each Eb/N0 thus gets the same bits
' and the same noise, only weaker.
'
For each Eb/N0
  for
  4
    counter
      cout
      ebn0
    from
      num
      0
    to
      num
      12
    step
      num
      1
Noise level
  snr
  5
    sigma
      cout
      sigma
    factor
      num
      1
    mean energy of a symbol
      num
      10
    bits per symbol
      num
      4
    Eb/N0 in dB
      num
      ebn0
For each block
  for
  3
    counter
      cout
      block
    from
      num
      1
    to
      num
      500
'
' Transmitter and channel.
'
Random bits
  prbs
  5
    output
      out
      bits
    length
      num
      4096
    insert an extra zero
      num
      0
    start
      num
      block
    register file
      str
      prbs23
Four bits make a symbol
  grp
  4
    output
      out

    input
      in

    bits per symbol
      num
      4
    reset
      num
      block
Symbols to points
  map
  4
    output
      out
      points
    input
      in

    load
      num
      block
    constellation file
      str
      qam16
Noise
  awgn
  8
    output
      out

    length
      num
      1024
    start from the seed
      num
      block
    not used
      num
      0
    sigma
      num
      sigma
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

    noise
      in

    signal
      in
      points
'
' Receiver.
'
Decide on the nearest point
  mdet
  4
    output
      out

    input
      in

    load
      num
      block
    constellation file
      str
      qam16
Points to symbols
  dmap
  4
    output
      out

    input
      in

    load
      num
      block
    constellation file
      str
      qam16
Symbols to bits
  dgrp
  3
    output
      out

    input
      in

    bits per symbol
      num
      4
Mark the wrong bits
  cmpr
  3
    output
      out

    received
      in

    sent
      in
      bits
Count them
  berc
  7
    the pair (Eb/N0, rate)
      out

    input
      in

    reset
      num
      block
    Eb/N0 in dB
      num
      ebn0
    errors so far
      cout
      errors
    bits so far
      cout
      sent
    error rate
      cout
      rate
Next block
  next
  1
    counter
      cin
      block
Add the pair to the curve
  cltd
  5
    output
      out
      counted
    input
      in

    buffer size
      num
      1
    flush
      num
      0
    reset
      num
      first
No more resets
  let
  4
    target
      cout
      first
    not used
      num

    operator
      str
      =
    value
      num
      0
Next Eb/N0
  next
  1
    counter
      cin
      ebn0
'
' Results. Gray-coded 16-QAM has the bit error rate of the 4-level
' signals on its two axes. A curve can be added only by the pler that
' drew the frame, so one pler runs twice.
'
Theory
  tber
  8
    output
      out
      theory
    kind
      str
      1d
    levels
      num
      4
    bit errors
      str
      b
    against Eb/N0
      str
      b
    from
      num
      0
    to
      num
      12
    step
      num
      0.25
Title
  titl
  5
    text
      str
      16-QAM:
    text
      str
      counted and
    text
      str
      theoretical
    text
      str
      bit error
    text
      str
      rate
Table of the counted rates
  prer
  8
    input
      in
      counted
    scale
      str
      auto
    not used
      num
      0
    not used
      num
      0
    curve type
      str
      bit
    axis
      str
      db
    destination
      str
      file
    file
      str
      qam16
For each curve
  for
  4
    counter
      cout
      first
    from
      num
      1
    to
      num
      0
    step
      num
      -1
Theory first, then the count
  swd
  4
    output
      out

    if the selector is 1
      in
      theory
    otherwise
      in
      counted
    selector
      num
      first
Draw it
  pler
  8
    input
      in

    scale
      str
      auto
    not used
      num
      0
    not used
      num
      0
    curve type
      str
      bit
    axis
      str
      db
    window
      num
      0
    new frame
      num
      first
Next curve
  next
  1
    counter
      cin
      first
