' 16-QAM through a power amplifier that is known by its measured levels
' and phases (amp.dev): a histogram of the received magnitudes, and a
' semi-analytic error curve beside the ideal one.
'
Variables
  var
  23
    energy of the block as sent
      str
      energy
    type
      str
      double
    initial number
      num
      0
    initial text
      str

    correlation of output and input
      str
      match
    type
      str
      double
    initial number
      num
      0
    initial text
      str

    its phase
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

    gain that restores the levels
      str
      scale
    type
      str
      double
    initial number
      num
      0
    initial text
      str

    1 for the first curve
      str
      first
    type
      str
      integer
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
Table from the measurements
  nlcd
  8
    .PRM file to write
      str
      amp
    .DEV file to read
      str
      amp
    1 for no point at zero
      num
      0
    phase of that point
      num
      0
    extra gain in dB
      num
      0
    1 for absolute amplitudes
      num
      0
    input level that becomes 1, in dB
      num
      0
    gain of the device
      cout
      spare
'
' Transmitter. The corner points, at 3 sqrt(2), drive the amplifier at
' +0.5 dB.
'
Random bits
  prbs
  5
    output
      out

    length
      num
      4096
    insert an extra zero
      num
      0
    start
      num
      1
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
      qam16
Drive level
  gain
  3
    output
      out

    input
      in

    gain
      num
      0.25
'
' The amplifier works on (magnitude, phase): the magnitude decides both
' the phase that it adds and the magnitude that comes out.
'
To magnitude and phase
  polr
  2
    output
      out
      drive
    input
      in

Phase shift into Q
  nlfn
  9
    output
      out

    input
      in

    kind
      str
      poly
    load
      num
      1
    table file
      str
      amp
    from
      str
      i
    to
      str
      q
    below the table
      str
      term
    above the table
      str
      term
New magnitude into I
  nlfn
  9
    output
      out
      shifted
    input
      in

    kind
      str
      poly
    load
      num
      1
    table file
      str
      amp
    from
      str
      i
    to
      str
      i
    below the table
      str
      term
    above the table
      str
      term
The signal's own phase
  lets
  6
    output
      out

    input
      in
      drive
    operation
      str
      =
    constant for I
      num
      0
    constant for Q
      num
      0
    0 for I alone
      num
      0
Add the two
  add
  3
    output
      out

    (0, phase)
      in

    (magnitude, shift)
      in
      shifted
Back to I and Q
  rect
  2
    output
      out
      output
    input
      in

'
' The receiver takes out the mean gain and the mean rotation. The
' distortion remains.
'
Correlate with what was sent
  cort
  9
    output
      out

    received
      in

    sent
      in
      sent
    first lag
      num
      0
    last lag
      num
      0
    sample rate
      num
      1
    lag of the peak
      cout
      spare
    its magnitude
      cout
      match
    its phase
      cout
      phase
Energy sent
  powr
  6
    input
      in
      sent
    0 for the sum
      num
      0
    root
      num
      0
    result
      cout
      energy
    samples
      cout
      spare
    reset
      num
      1
Their ratio
  let
  4
    target
      cout
      scale
    left
      num
      energy
    operator
      str
      /
    right
      num
      match
Undo the gain
  gain
  3
    output
      out

    input
      in
      output
    gain
      num
      scale
Undo the rotation
  rtat
  4
    output
      out
      received
    input
      in

    angle
      num
      phase
    0 for backwards
      num
      0
'
' A linear amplifier would put the three rings of the constellation at
' 1.41, 3.16 and 4.24.
'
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
      1
    not used
      num
      0
    sigma
      num
      0.12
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
      received
Title
  titl
  2
    text
      str
      Received
    text
      str
      magnitudes
Histogram
  plhs
  13
    input
      in

    format
      str
      mag
    restart
      num
      1
    bins
      num
      50
    range
      str
      fixed
    from
      num
      0
    to
      num
      5
    count outliers in the end bins
      num
      0
    scale
      str
      fixed
    counts
      str
      linear
    shown from
      num
      0
    shown to
      num
      5
    highest count
      num
      200
'
' qa needs no noise samples: it works out the chance that noise carries
' each received point across a decision boundary.
'
Error curve
  qa
  16
    output
      out
      curve
    received
      in
      received
    sent
      in
      sent
    load
      num
      1
    constellation file
      str
      qam16
    mean energy of a symbol
      num
      10
    factor
      num
      1
    factor
      num
      1
    s for Es/N0
      str
      s
    from
      num
      10
    to
      num
      22
    step
      num
      1
    s for symbol errors
      str
      s
    p for a grid of levels
      str
      p
    bits per symbol
      num
      4
    points beyond a boundary
      cout
      spare
A linear amplifier's curve
  tber
  8
    output
      out
      ideal
    q for square QAM
      str
      q
    points
      num
      16
    s for symbol errors
      str
      s
    s for Es/N0
      str
      s
    from
      num
      10
    to
      num
      22
    step
      num
      1
Title
  titl
  5
    text
      str
      16-QAM
    text
      str
      symbol error
    text
      str
      rate with
    text
      str
      and without
    text
      str
      distortion
Table
  prer
  8
    input
      in
      curve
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
      symbol
    axis
      str
      db
    destination
      str
      file
    file
      str
      amp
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
The ideal one first
  swd
  4
    output
      out

    if the selector is 1
      in
      ideal
    otherwise
      in
      curve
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
      symbol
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
